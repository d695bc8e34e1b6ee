/*
 * Checks the About dialog's fixed look, its texts in English and Chinese, and what closing it
 * does. Each test gets a fresh dialog, built after the language is set to English, and then
 * switches languages through the shared LanguageSwitch while the dialog exists. Texts are read
 * straight after a switch, with no event loop run in between, so the dialog must have updated
 * itself by the time apply() returns. The expected release notes are kept as one list entry per
 * line, which makes a missing, repeated or reordered line visible.
 */
#include "about.h"
#include "ui_about.h"

#include "language.h"
#include "test_main.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

using fieldsmith::Language;
using fieldsmith::LanguageSwitch;

namespace {

// Compared character for character, including the colon ending the first line and the four leading
// spaces of the second.
const QStringList englishNotes{
    "Version: 1.3.0:",
    "    Product Release",
    "Increase the channel auto-switching function in monitor mode to optimize the graphical display interface.",
    "Increase the Ethernet mode and increase the Ethernet version. The laser scanning frequency can be adjusted.",
    "Increase noise filter level setting",
    "Add multiple graphic display methods: area, point cloud, line segment.",
    "Solve the problem that over protection is easy to trigger.",
    "Zoom in the window to observe millimeter accuracy.",
    "Solve the pop-up window caused by the incompatibility of the runtime version.",
    "Adding the sensor IP address can be all configured, and the sensor software version is V1.9 or higher.",
};

const QStringList chineseNotes{
    "软件版本: 1.3.0:",
    "    产品发布",
    "增加监控模式下通道自动切换功能，优化图形显示界面。",
    "增加以太网模式，增加以太网版本激光扫描频率角度可调。",
    "增加噪声过滤等级设置。",
    "增加多种图形显示方式：区域，点云，线段。",
    "解决超过保护容易触发的问题。",
    "视窗放大可以观察到毫米级别精度。",
    "解决运行库版本不兼容导致的弹窗。",
    "增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。",
};

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<About> about;
    LanguageSwitch language;
    Ui::About *ui() { return about->form(); }
    // Splitting the whole text means that notes appended to the old ones, not put in their place,
    // give a list of 20 entries where 10 are expected.
    QStringList notes() { return ui()->NoteMessage->toPlainText().split(QLatin1Char('\n')); }

private slots:
    // Runs before every test and every data row. The language comes first because the member
    // outlives the dialogs and may still be Chinese from the test before.
    void init()
    {
        language.apply(Language::English);
        about = std::make_unique<About>();
    }
    void cleanup() { about.reset(); }

    void construction();
    void texts_data();
    void texts();
    void notesReplacedOnEverySwitch();
    void closeOnlyHides();
};

void TestAbout::construction()
{
    QCOMPARE(about->objectName(), QStringLiteral("About"));
    QCOMPARE(about->size(), QSize(393, 321));
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);

    const QPixmap logo = ui()->label_logo->pixmap(Qt::ReturnByValue);
    // Checked first, since two null pixmaps would give equal images and a missing resource would
    // pass the comparison below.
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.toImage(), QPixmap(QStringLiteral(":images/radar")).toImage());

    QVERIFY(!ui()->NoteMessage->isEnabled());
    QCOMPARE(ui()->NoteMessage->font().family(), QStringLiteral("Times"));
    QCOMPARE(ui()->NoteMessage->font().pointSize(), 10);
    QCOMPARE(ui()->NoteMessage->font().weight(), 87);

    QCOMPARE(ui()->line->frameShape(), QFrame::HLine);
    QCOMPARE(ui()->line->frameShadow(), QFrame::Sunken);
    QCOMPARE(ui()->NoteMessage->parentWidget(), ui()->ReleaseNotes);
    QVERIFY(!ui()->Button_Close->icon().isNull());
    // QIcon shrinks larger pictures to the requested size but does not enlarge smaller ones, so
    // the match with the file holds only while the picture fits in 48 by 48. Both sides are
    // brought to one format because QImage compares formats too.
    const QImage closeIcon = ui()->Button_Close->icon().pixmap(48, 48).toImage();
    QCOMPARE(closeIcon.convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/images/signout.png")).convertToFormat(QImage::Format_ARGB32));
}

void TestAbout::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("title") << "About" << "About" << "关于";
    QTest::newRow("company / product title") << "label_Varnok" << "Fieldsmith Instruments"
                                             << "Fieldsmith 激光扫描仪区域配置软件";
    QTest::newRow("version") << "label_Ver" << "Version: 1.3.0" << "软件版本: 1.3.0";
    QTest::newRow("date") << "label_Data" << "Data: 2021-06-05" << "开发日期: 2021-06-05";
    QTest::newRow("mail") << "label_Mail" << "" << "";
    QTest::newRow("notes box") << "ReleaseNotes" << "Release Notes" << "版本信息";
    QTest::newRow("close") << "Button_Close" << "关闭" << "关闭";
}

void TestAbout::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    auto shown = [this, &name]() -> QString {
        if (name == about->objectName())
            return about->windowTitle();
        // The casts accept null, so an unknown name, like a widget of another type, falls through
        // to "<missing>", which no row expects.
        QObject *element = about->findChild<QObject *>(name);
        if (auto *box = qobject_cast<QGroupBox *>(element))
            return box->title();
        if (auto *label = qobject_cast<QLabel *>(element))
            return label->text();
        if (auto *button = qobject_cast<QPushButton *>(element))
            return button->text();
        return QStringLiteral("<missing>");
    };
    QCOMPARE(shown(), english);
    language.apply(Language::Chinese);
    QCOMPARE(shown(), chinese);
    // Going back catches a text that is translated once and then sticks.
    language.apply(Language::English);
    QCOMPARE(shown(), english);
}

void TestAbout::notesReplacedOnEverySwitch()
{
    QCOMPARE(notes(), englishNotes);
    // Hidden all along: the next showing has the new language.
    QVERIFY(!about->isVisible());
    language.apply(Language::Chinese);
    QCOMPARE(notes(), chineseNotes);
    // Applying the same language again must not add the notes a second time.
    language.apply(Language::Chinese);
    QCOMPARE(notes(), chineseNotes);
    language.apply(Language::English);
    QCOMPARE(notes(), englishNotes);
    about->show();
    QCOMPARE(notes(), englishNotes);
    // The first note is in view, not the last.
    QCOMPARE(ui()->NoteMessage->textCursor().position(), 0);
}

void TestAbout::closeOnlyHides()
{
    // Turns null if the dialog is destroyed. The unique_ptr still owns it, so a dialog that
    // deleted itself on closing would be deleted again in cleanup().
    QPointer<About> kept(about.get());
    about->show();
    QVERIFY(about->isVisible());
    QTest::mouseClick(ui()->Button_Close, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    // A deleteLater() would otherwise stay pending until an event loop runs, and the check after
    // it would pass too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    // The window's own close button takes the same way.
    about->show();
    QVERIFY(about->close());
    QVERIFY(!about->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    // The hidden dialog can be shown again, with its notes still there once.
    about->show();
    QCOMPARE(notes(), englishNotes);
}

FIELDSMITH_TEST_MAIN(TestAbout)
#include "tst_about.moc"
