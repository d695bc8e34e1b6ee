/*
 * Triggers the LaserNN actions of a real window and checks what each does to the current design:
 * which model values are reset, which survive, and what the widgets show afterwards. Group 3 of
 * the area model is the sample. Each test creates its RecordingPrompts before the first trigger
 * and queues its answers beforehand, because the question is asked and answered inside trigger().
 */
#include "window_fixture.h"
#include "ui_mainwindow.h"

#include "area_model.h"
#include "design_entry.h"
#include "device_type_setting.h"
#include "recording_prompts.h"
#include "test_main.h"

#include <QAction>
#include <QComboBox>
#include <QSlider>

#include <memory>

using namespace fieldsmith;

// A new design per sensor model from the New menu: the question, the device type reaching the
// scene, the view and the zoom slider, and what clearing keeps.
class TestNewDesign : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> w;

    AreaModel &model() { return w->records->areaModel; }

    // Mixes both kinds of values in one group: the outline and openDelay are reset by a new
    // design, while steerMinDegree and speedMax outlive it. The flag is set by hand because the
    // fields are written directly.
    void designSomething()
    {
        AreaGroup &g = model().groups[3];
        g.out1Shape = Polygon;
        g.out1Points = {QPoint(100, 200), QPoint(-300, 400)};
        g.openDelay = 4;
        g.steerMinDegree = -30;
        g.speedMax = 120;
        model().modified = true;
    }

private slots:
    // Fresh records and a fresh window for every test function: nothing carries over.
    void init()
    {
        w = std::make_unique<WindowFixture>();
    }
    void cleanup() { w.reset(); }

    void unchangedDesignIsClearedWithoutQuestion()
    {
        RecordingPrompts prompts;
        designSomething();
        // As saved: nothing is unsaved.
        w->window->designEntry().saved(QStringLiteral("saved.RQ05"));
        w->form()->Laser50->trigger();
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(model().groups[3].out1Points.size(), 0);
        QCOMPARE(model().groups[3].openDelay, 0);
        QCOMPARE(model().groups[3].steerMinDegree, -30);  // case channels stay
        QCOMPARE(model().groups[3].speedMax, 120);
        // The side of the scene is 2400 times the number in the action's name: 50 gives 120000
        // here, and 10 and 20 give 24000 and 48000 in the tests below.
        QCOMPARE(model().sceneWidth, 120000.0);
        QCOMPARE(model().sceneHeight, 120000.0);
        QSlider *slider = w->form()->ZoomSlider;
        QCOMPARE(slider->minimum(), -90);
        QCOMPARE(slider->maximum(), 350);
        QCOMPARE(slider->value(), -90);
    }

    void changedDesignAsksAndCancelKeepsEverything()
    {
        RecordingPrompts prompts;
        w->form()->Laser10->trigger();  // type 1, unmodified: no question
        designSomething();
        // A copy, not a reference: a reference would compare the group with itself after the
        // cancel.
        const AreaGroup before = model().groups[3];
        // Answers are indexes into the question's button list, so 1 picks the second button and 0
        // the first.
        prompts.answers.enqueue(1);  // "取消"
        w->form()->Laser30->trigger();
        QCOMPARE(prompts.log(), QStringList{QString::fromUtf8(
            "question|警告|关于应用程序\n您修改了数据直接改变而不保存？")});
        QCOMPARE(prompts.shown.first().buttons, (QStringList{QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
        QCOMPARE(model().groups[3], before);
        QCOMPARE(model().modified, true);
        QCOMPARE(model().sceneWidth, 24000.0);
        QCOMPARE(w->form()->ZoomSlider->minimum(), 30);
        QCOMPARE(w->window->deviceType().type(), 1);
    }

    void questionFollowsTheLanguage()
    {
        RecordingPrompts prompts;
        designSomething();
        w->window->applyTexts(Language::English);
        prompts.answers.enqueue(1);
        w->form()->Laser30->trigger();
        w->window->applyTexts(Language::Chinese);
        // Cancelling left the design modified, so the same action asks again, now in the other
        // language.
        prompts.answers.enqueue(1);
        w->form()->Laser30->trigger();
        QCOMPARE(prompts.log(), (QStringList{
            QStringLiteral("question|Warning|The application\nDo you want to discard your changes?"),
            QString::fromUtf8("question|警告|关于应用程序\n您修改了数据直接改变而不保存？")}));
        QCOMPARE(prompts.shown.at(0).buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        QCOMPARE(prompts.shown.at(1).buttons, (QStringList{QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
        QCOMPARE(w->window->deviceType().type(), 0);
    }

    void changedDesignConfirmedIsClearedForTheNewModel()
    {
        RecordingPrompts prompts;
        designSomething();
        // Moves the combo box off its first entry, so that index 0 afterwards proves the view was
        // refreshed along with the model.
        w->form()->Area_OpenDelay->setCurrentIndex(5);
        prompts.answers.enqueue(0);  // "确定"
        w->form()->Laser20->trigger();  // the same model again still clears
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(model().modified, false);
        QCOMPARE(model().groups[3].out1Points.size(), 0);
        QCOMPARE(model().groups[3].steerMinDegree, -30);
        QCOMPARE(w->form()->Area_OpenDelay->currentIndex(), 0);
        QCOMPARE(model().sceneWidth, 48000.0);
        QCOMPARE(w->window->deviceType().type(), 2);
        QCOMPARE(w->form()->ZoomSlider->value(), -20);
    }
};

// The class is declared in a source file, so the moc output has to be included after it.
FIELDSMITH_TEST_MAIN(TestNewDesign)
#include "tst_new_design.moc"
