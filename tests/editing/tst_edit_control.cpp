/*
 * Drives the edit control through bare Qt widgets and a real AreaModel, with no form or window
 * around them. A user action, played by a mouse click or an emitted widget signal, must end in the
 * current group's record and in the matching change signal. In the other direction, a group
 * written into the model must appear in the widgets after an explicit update call, with the model
 * untouched and both signals silent. Every test function builds its own fixture, so no state
 * passes from one to the next.
 */
#include "area_model.h"
#include "edit_control.h"
#include "test_main.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

using namespace fieldsmith;

namespace {

using Points = QVector<QPoint>;

// The items are numbered from 0, so text and index agree and the last valid index is items - 1. An
// index beyond that leaves the combo without a selection (-1), which the load test relies on. The
// parent owns the combo.
QComboBox *comboWith(QWidget *parent, int items)
{
    auto *c = new QComboBox(parent);
    for (int i = 0; i < items; ++i)
        c->addItem(QString::number(i));
    return c;
}

// The widgets of the edit dock as the form would hold them.
struct Fixture {
    // Members are destroyed in reverse order: the spies go first, then the control, then the dock
    // with its widgets, and the model last. The control holds plain pointers to model and widgets,
    // so keep this order.
    std::unique_ptr<AreaModel> model = std::make_unique<AreaModel>();
    QWidget dock;
    EditControlWidgets w;
    QAbstractButton *buttons[3][6] = {};
    std::unique_ptr<EDIT_CONTROL> control;
    std::unique_ptr<QSignalSpy> para, shape;

    explicit Fixture(int currentGroup = 0, int storedShape = Polygon)
    {
        // Group number and shapes must be in the model before the control exists, because the
        // tests look at what its set-up makes of them. The number may be out of range on purpose.
        model->currentGroup = currentGroup;
        for (AreaGroup &g : model->groups)
            g.out1Shape = g.out2Shape = g.out3Shape = storedShape;
        w.AreaEditTab = new QTabWidget(&dock);
        for (const char *t : {"Out 1", "Out 2", "Out 3"})
            w.AreaEditTab->addTab(new QWidget, t);
        // 26 items allow delays from 0 to 25. The sizes here set the highest indexes used in
        // parameterCombos().
        w.Area_OpenDelay = comboWith(&dock, 26);
        w.Area_CloseDelay = comboWith(&dock, 26);
        w.Area_Hysteresis = comboWith(&dock, 11);
        w.Area_DetectionSize = comboWith(&dock, 10);
        w.VehicleOptionMode = comboWith(&dock, 5);
        w.SteerMinDgree = new QSpinBox(&dock);
        w.SteerMaxDgree = new QSpinBox(&dock);
        w.VehicleMinSpeed = new QSpinBox(&dock);
        w.VehicleMaxSpeed = new QSpinBox(&dock);
        for (auto &output : buttons)
            for (auto &button : output)
                button = new QToolButton(&dock);
        control = std::make_unique<EDIT_CONTROL>(model.get(), w);
        for (int output = 0; output < 3; ++output)
            control->attachShapeButtons(output, buttons[output]);
        // The spies come after construction and attaching, so signals sent during set-up are not
        // counted and every test starts from zero.
        para = std::make_unique<QSignalSpy>(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal);
        shape = std::make_unique<QSignalSpy>(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
    }
    AreaGroup &group() { return model->groups[model->currentGroup]; }
    QAbstractButton *button(int output, int s) { return buttons[output][s]; }
    // Checked state of the six buttons of one output, Polygon first.
    QString checks(int output)
    {
        // The position in the string is the shape code: "010000" means that only button 1, Arc, is
        // checked.
        QString s;
        for (QAbstractButton *b : buttons[output])
            s += b->isChecked() ? '1' : '0';
        return s;
    }
};

} // namespace

// Qt Test runs the private slots as test functions, except that a slot ending in _data supplies
// the rows for the function of the same name.
class TestEditControl : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void shapeButtons();
    void shapeDefaults_data();
    void shapeDefaults();
    void parameterCombos();
    void caseChannel();
    void tabChoosesOutput();
    void loadFromModel();
};

void TestEditControl::initialState()
{
    // Group 70 lies past the last group and must come down to 63. Fan is stored in every group, so
    // a reset to Polygon can be told from a value that was there before.
    Fixture f(70, Fan);
    QCOMPARE(f.model->currentGroup, 63);
    // The current group's shapes are made to agree with the checked Polygon buttons.
    const AreaGroup &g = f.model->groups[63];
    QVERIFY(g.out1Shape == Polygon && g.out2Shape == Polygon && g.out3Shape == Polygon);
    // Only the current group is brought into line; its neighbour keeps the stored Fan.
    QCOMPARE(f.model->groups[62].out2Shape, int(Fan));
    // A new QSpinBox runs from 0 to 99, so these limits have to come from the control.
    QCOMPARE(f.w.SteerMinDgree->minimum(), -180);
    QCOMPARE(f.w.SteerMaxDgree->maximum(), 180);
    QCOMPARE(f.w.VehicleMinSpeed->minimum(), -300);
    QCOMPARE(f.w.VehicleMaxSpeed->maximum(), 300);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(f.checks(k), QString("100000"));
    for (int s = Straight; s <= Ratio; ++s)
        QVERIFY(!f.button(0, s)->isEnabled());
    QVERIFY(f.button(1, Fan)->isEnabled() && f.button(2, Straight)->isEnabled());
    QVERIFY(!f.button(1, Ratio)->isEnabled() && !f.button(2, Ratio)->isEnabled());
    // A disabled button must still be checkable, since code can then show a loaded shape that the
    // user cannot pick here.
    QVERIFY(f.button(2, Ratio)->isCheckable());
}

void TestEditControl::shapeButtons()
{
    Fixture f;
    f.group().out1Points = {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3), QPoint(4, 4), QPoint(5, 5)};
    QTest::mouseClick(f.button(0, Arc), Qt::LeftButton);
    QCOMPARE(f.group().out1Shape, int(Arc));
    // The farthest vertex, (5, 5), is 7.07 mm out: the arc spans the front half at 7 mm.
    QCOMPARE(f.group().out1Points, Points({QPoint(7, 0), QPoint(-7, 0)}));
    QCOMPARE(f.checks(0), QString("010000"));
    QCOMPARE(f.shape->count(), 1);

    // Again: the button stays checked, nothing changes and nothing is announced.
    f.group().out1Points[1] = QPoint(0, 7);
    // Rebuilding the arc at radius 7 would turn the altered second vertex (0, 7) back into (-7,
    // 0), so the comparison below exposes a second conversion.
    QTest::mouseClick(f.button(0, Arc), Qt::LeftButton);
    QCOMPARE(f.checks(0), QString("010000"));
    QCOMPARE(f.group().out1Points, Points({QPoint(7, 0), QPoint(0, 7)}));
    QCOMPARE(f.shape->count(), 1);

    // Polygon keeps the arc's two vertices.
    QTest::mouseClick(f.button(0, Polygon), Qt::LeftButton);
    QCOMPARE(f.group().out1Shape, int(Polygon));
    QCOMPARE(f.group().out1Points, Points({QPoint(7, 0), QPoint(0, 7)}));
    QCOMPARE(f.checks(0), QString("100000"));
    QCOMPARE(f.shape->count(), 2);
    QCOMPARE(f.para->count(), 0);
}

// The new shape starts where the old area was, so that it shows; the vertices are worked out by
// hand from the previous ones.
void TestEditControl::shapeDefaults_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("previous");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("checks");
    const Points small{QPoint(9, 9), QPoint(8, 8), QPoint(7, 7)};
    const Points trapezoid{QPoint(-800, 300), QPoint(-400, 1500), QPoint(400, 1500), QPoint(800, 300)};
    const Points line{QPoint(0, 100), QPoint(0, 500)};
    const Points fallbackBox{QPoint(-500, 0), QPoint(-500, 1000), QPoint(500, 1000), QPoint(500, 0)};
    // The rectangle is the bounding box of the old vertices: x and y both run from 7 to 9. The
    // corners start at the minimum of both and go up the left side first.
    QTest::newRow("Out 1 Rectangle of a small polygon") << 0 << int(Rectangle) << small
                                                        << Points{QPoint(7, 7), QPoint(7, 9), QPoint(9, 9), QPoint(9, 7)}
                                                        << "001000";
    QTest::newRow("Out 1 Rectangle of a trapezoid")
        << 0 << int(Rectangle) << trapezoid
        << Points{QPoint(-800, 300), QPoint(-800, 1500), QPoint(800, 1500), QPoint(800, 300)} << "001000";
    // All x are 0, so the bounding box would have no width. The fixed box is expected instead, the
    // same as for an empty list.
    QTest::newRow("Out 2 Rectangle of a line") << 1 << int(Rectangle) << line << fallbackBox << "001000";
    QTest::newRow("Out 1 Rectangle of nothing") << 0 << int(Rectangle) << Points() << fallbackBox << "001000";
    // sqrt(9^2 + 9^2) = 12.73; sqrt(400^2 + 1500^2) = 1552.4.
    QTest::newRow("Out 3 Arc of a small polygon") << 2 << int(Arc) << small << Points{QPoint(13, 0), QPoint(-13, 0)}
                                                  << "010000";
    // The upper corners decide the radius: the lower ones, at (800, 300), are only about 854 mm
    // out.
    QTest::newRow("Out 1 Arc of a trapezoid") << 0 << int(Arc) << trapezoid
                                              << Points{QPoint(1552, 0), QPoint(-1552, 0)} << "010000";
    QTest::newRow("Out 1 Arc of nothing") << 0 << int(Arc) << Points() << Points{QPoint(1000, 0), QPoint(-1000, 0)}
                                          << "010000";
    // Straight and Fan expect one point with its distance in y, and take nothing from the old
    // vertices.
    QTest::newRow("Out 2 Straight") << 1 << int(Straight) << small << Points{QPoint(0, 20)} << "000100";
    QTest::newRow("Out 3 Fan") << 2 << int(Fan) << small << Points{QPoint(0, 20)} << "000010";
}

void TestEditControl::shapeDefaults()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(Points, previous);
    QFETCH(Points, points);
    QFETCH(QString, checks);
    Fixture f;
    f.group().points(output) = previous;
    // This is a copy taken before the click, so it can reveal a write to the wrong output. The
    // modulo wraps Out 3 round to Out 1.
    const Points others = f.group().points((output + 1) % 3);
    QTest::mouseClick(f.button(output, shape), Qt::LeftButton);
    QCOMPARE(f.group().shape(output), shape);
    QCOMPARE(f.group().points(output), points);
    QCOMPARE(f.checks(output), checks);
    QCOMPARE(f.group().points((output + 1) % 3), others);
    QCOMPARE(f.shape->count(), 1);
}

void TestEditControl::parameterCombos()
{
    Fixture f(4);
    // The pointer to member lets one loop check that each combo writes its own field.
    struct Case { QComboBox *combo; int32_t AreaGroup::*field; int index; };
    const Case cases[] = {
        {f.w.Area_OpenDelay, &AreaGroup::openDelay, 25},
        {f.w.Area_CloseDelay, &AreaGroup::closeDelay, 3},
        {f.w.Area_Hysteresis, &AreaGroup::hysteresis, 10},
        {f.w.Area_DetectionSize, &AreaGroup::detectionSize, 9},
    };
    int expectedSignals = 0;
    for (const Case &c : cases) {
        // A user choice comes as activated(); choosing the shown item again still counts.
        c.combo->setCurrentIndex(c.index);
        // setCurrentIndex() does not emit activated(), so the user's choice has to be emitted by
        // hand. Two emissions per combo bring the total to 8 after the four cases.
        emit c.combo->activated(c.index);
        emit c.combo->activated(c.index);
        expectedSignals += 2;
        QCOMPARE(f.model->groups[4].*c.field, c.index);
        QCOMPARE(f.para->count(), expectedSignals);
    }
    // The group before the edited one must still equal an empty record.
    QCOMPARE(f.model->groups[3], f.model->emptyGroup);
    QCOMPARE(f.shape->count(), 0);
}

void TestEditControl::caseChannel()
{
    Fixture f(2);
    // The values can only be set once the control has widened the ranges; with the default range,
    // -90 would end up as 0.
    f.w.SteerMinDgree->setValue(90);
    f.w.SteerMaxDgree->setValue(-90);
    f.w.VehicleMinSpeed->setValue(-300);
    f.w.VehicleMaxSpeed->setValue(250);
    f.w.VehicleOptionMode->setCurrentIndex(3);
    QCOMPARE(f.para->count(), 0);  // values set by code are not user edits
    // One finished edit records all five values of the case, not just the one from the widget that
    // sent the signal.
    emit f.w.SteerMaxDgree->editingFinished();
    const AreaGroup &g = f.model->groups[2];
    QCOMPARE(g.steerMinDegree, 90);  // a minimum above its maximum is kept as it is
    QCOMPARE(g.steerMaxDegree, -90);
    QCOMPARE(g.speedMin, -300);
    QCOMPARE(g.speedMax, 250);
    QCOMPARE(g.operationMode, 3);
    QCOMPARE(f.para->count(), 1);
    // Leaving a spin box without a change, or choosing a mode, records again.
    emit f.w.VehicleMinSpeed->editingFinished();
    emit f.w.VehicleOptionMode->activated(3);
    QCOMPARE(f.para->count(), 3);
}

void TestEditControl::tabChoosesOutput()
{
    Fixture f;
    emit f.w.AreaEditTab->tabBarClicked(1);
    QCOMPARE(f.model->currentOutput, 1);
    // Qt reports -1 for a click beside the tabs, and 3 is past the last one. Starting from output
    // 1 matters: limiting these to 0 and 2 would leave 2, while ignoring them leaves 1.
    emit f.w.AreaEditTab->tabBarClicked(-1);
    emit f.w.AreaEditTab->tabBarClicked(3);
    QCOMPARE(f.model->currentOutput, 1);
    emit f.w.AreaEditTab->tabBarClicked(2);
    QCOMPARE(f.model->currentOutput, 2);
    QCOMPARE(f.para->count() + f.shape->count(), 0);
}

void TestEditControl::loadFromModel()
{
    Fixture f;
    // Out 2 is an Arc in group 0 so the buttons show it before the load of group 9.
    QTest::mouseClick(f.button(1, Arc), Qt::LeftButton);
    // The click above announced a shape change; clearing it leaves only what the load itself
    // sends.
    f.shape->clear();
    AreaGroup &g = f.model->groups[9];
    g.openDelay = 2;
    g.closeDelay = 30;  // outside the list: no selection
    g.hysteresis = 4;
    g.detectionSize = 1;
    g.steerMinDegree = -170;
    g.steerMaxDegree = 500;  // limited by the spin box
    g.speedMin = -5;
    g.speedMax = 7;
    g.operationMode = 4;
    g.out1Shape = Fan;  // as the sensor may send it
    g.out2Shape = Ratio;
    g.out3Shape = Rectangle;
    g.out2Points = {QPoint(3, 33)};
    // This copy includes the out-of-range values, so the later comparison also proves that the
    // limits of the widgets are not written back.
    const AreaGroup before = g;
    // The update reads the current group, so the number has to change first. Setting it alone does
    // not refresh the widgets.
    f.model->currentGroup = 9;
    f.control->EditControlUpdateEditData();

    QCOMPARE(f.w.Area_OpenDelay->currentIndex(), 2);
    QCOMPARE(f.w.Area_CloseDelay->currentIndex(), -1);
    QCOMPARE(f.w.Area_Hysteresis->currentIndex(), 4);
    QCOMPARE(f.w.Area_DetectionSize->currentIndex(), 1);
    QCOMPARE(f.w.SteerMinDgree->value(), -170);
    // The spin box shows 180 while the record keeps its 500.
    QCOMPARE(f.w.SteerMaxDgree->value(), 180);
    QCOMPARE(f.w.VehicleMinSpeed->value(), -5);
    QCOMPARE(f.w.VehicleMaxSpeed->value(), 7);
    QCOMPARE(f.w.VehicleOptionMode->currentIndex(), 4);
    QCOMPARE(f.checks(0), QString("100000"));  // code 4 is no Out 1 shape: buttons as they were
    // Ratio replaces the Arc left from group 0, although the user could not click the Ratio button
    // at the start.
    QCOMPARE(f.checks(1), QString("000001"));
    QCOMPARE(f.checks(2), QString("001000"));
    // Loading writes nothing and announces nothing.
    QCOMPARE(f.model->groups[9], before);
    QCOMPARE(f.para->count() + f.shape->count(), 0);
}

FIELDSMITH_TEST_MAIN(TestEditControl)
#include "tst_edit_control.moc"
