/*
 * Checks that the window's language, display style and layout survive a restart, and that the
 * manual is found and opened. A restart is played by writing the preferences, through
 * WritePreferences() or by closing the window, and then building a second window that reads the
 * same store. Values meant to be read at start must therefore be stored before build(). The manual
 * tests mostly call a ManualOpener directly with scratch folders and a replaced URL opener, so no
 * viewer is started.
 */
#include "about.h"
#include "create.h"
#include "ethnert_setting.h"
#include "manual_opener.h"
#include "preferences_controller.h"
#include "settings_dialog.h"
#include "ui_mainwindow.h"

#include "recording_prompts.h"
#include "window_fixture.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QDockWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using fieldsmith::Language;
using fieldsmith::ManualOpener;
using fieldsmith::PreferencesController;
using fieldsmith::RecordingPrompts;

namespace {

// Opens the store the window itself uses. QSettings objects for the same location share their
// values within a process, so a new one sees what the window has just written.
std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>(PreferencesController::Organization, PreferencesController::Application);
}

// Remembers which watched objects heard of a language change, in the order they first did.
class LanguageOrder : public QObject {
public:
    // Qt drops the filters when this object is destroyed, so an instance in its own block listens
    // to the switch made in that block and no other.
    explicit LanguageOrder(const QList<QObject *> &watched)
    {
        for (QObject *o : watched)
            o->installEventFilter(this);
    }
    QStringList firstArrivals;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An object can hear of one switch more than once, so just its first arrival is recorded.
        // className() includes the namespace, as in "fieldsmith::Create".
        if (event->type() == QEvent::LanguageChange) {
            const QString name = QString::fromLatin1(watched->metaObject()->className());
            if (!firstArrivals.contains(name))
                firstArrivals << name;
        }
        // Returning true would swallow the event, and the watched dialogs would keep their old
        // texts.
        return false;
    }
};

// Creates the file along with its missing parent folders. A PDF header is content enough, since
// the tests replace the step that would show it. A failing QVERIFY marks the test as failed but
// returns from this helper alone.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

} // namespace

// Needed to use Language as a test data column. The macro has to stand outside any namespace and
// before the first use of the type in QFETCH or addColumn.
Q_DECLARE_METATYPE(fieldsmith::Language)

class TestPreferences : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fieldsmith::WindowFixture> w;
    // Asks the fixture on every call, because build() replaces the window. A widget pointer kept
    // across build() would dangle.
    Ui::MainWindow *ui() { return w->form(); }

    void build()
    {
        // Destroys the old window first. With the assignment alone, the new window would be
        // constructed while the old one still existed.
        w.reset();
        w = std::make_unique<fieldsmith::WindowFixture>();
    }
    // The style shown: DisplayMode and the one checkable, checked display action.
    void verifyDisplayStyle(int style)
    {
        QCOMPARE(w->records->scanBuffers.DisplayMode, style);
        const QList<QAction *> actions{ui()->DispGraph, ui()->DispCloud, ui()->DispLine};
        // The position in the list is the style number: 0 graph, 1 cloud, 2 line. For style 2,
        // DispLine alone is checkable and checked, and the other two must be neither.
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->isCheckable(), i == style);
            QCOMPARE(actions[i]->isChecked(), i == style);
        }
    }

private slots:
    void init()
    {
        w.reset();
        // QtTest calls init() before every data row too, so each row starts from an empty store,
        // as on a first run.
        store()->clear();
        // A window left the program in its own language; the messages are asserted in English.
        fieldsmith::LanguageSwitch().apply(fieldsmith::Language::English);
    }
    void cleanup()
    {
        w.reset();
    }

    void firstStart();
    void storedValuesAreApplied_data();
    void storedValuesAreApplied();
    void layoutWrittenAndRestored();
    void closedDocksStayClosed_data();
    void closedDocksStayClosed();
    void ioDockKeepsTheUsersPlace();
    void dockSizesComeBackAfterARestart();
    void damagedLayoutLeavesTheForm();
    void languageActionsSwitchTheDialogsFirst();

    void manualFound_data();
    void manualFound();
    void manualInTheCurrentDirectoryComesFirst();
    void manualNotFoundSaysWhereItLooked();
    void manualThatNothingCanShow();
    void manualActionOpensTheChosenLanguage();
};

void TestPreferences::firstStart()
{
    build();
    QCOMPARE(w->window->currentDisplayLanguage(), Language::Chinese);
    QCOMPARE(ui()->File->title(), QString::fromUtf8("文件"));
    QCOMPARE(ui()->EditionControlDock->windowTitle(), QString::fromUtf8("编辑控制"));
    verifyDisplayStyle(0);
    QCOMPARE(w->window->size(), QSize(1203, 752));
    for (QDockWidget *dock : {ui()->EditionControlDock, ui()->DataTableDock, ui()->SensorSettingDock})
        QVERIFY2(!dock->isHidden(), qPrintable(dock->objectName()));
    QVERIFY(ui()->IOSimulationDock->isHidden());
    QCOMPARE(w->window->dockWidgetArea(ui()->DataTableDock), Qt::RightDockWidgetArea);

    w->window->WritePreferences();
    const auto s = store();
    QCOMPARE(s->value("Language").toInt(), 0);
    QCOMPARE(s->value("SaveDispMpde").toInt(), 0);
    // Compared byte for byte with what the window reports now, so nothing may move or resize
    // between WritePreferences() and these lines.
    QCOMPARE(s->value("geometry").toByteArray(), w->window->saveGeometry());
    QCOMPARE(s->value("windowState").toByteArray(), w->window->saveState(0));
    QCOMPARE(s->value("splitterSizes").toByteArray(), ui()->splitter->saveState());
    QCOMPARE(s->value("splitterSizes2").toByteArray(), ui()->splitter_2->saveState());

    // A style the window never sets is written as the graph.
    w->records->scanBuffers.DisplayMode = 7;
    w->window->WritePreferences();
    QCOMPARE(store()->value("SaveDispMpde").toInt(), 0);
}

void TestPreferences::storedValuesAreApplied_data()
{
    // The stored values are QVariants so that the rows can hold text as well as numbers.
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<Language>("displayLanguage");  // applied
    QTest::addColumn<int>("writtenLanguage");        // what the next close stores: 1 English, 0 Chinese
    QTest::addColumn<int>("displayStyle");
    QTest::newRow("English, cloud") << QVariant(1) << QVariant(1) << Language::English << 1 << 1;
    QTest::newRow("Chinese, line") << QVariant(0) << QVariant(2) << Language::Chinese << 0 << 2;
    // Out of range values fall back instead of being clamped: language 2 gives Chinese and style 5
    // gives the graph, and the next write stores 0 for both.
    QTest::newRow("language 2, style 5") << QVariant(2) << QVariant(5) << Language::Chinese << 0 << 0;
    QTest::newRow("negative") << QVariant(-1) << QVariant(-1) << Language::Chinese << 0 << 0;
    // Text that is no number becomes 0 with toInt(), so the expected result equals that of a
    // stored 0.
    QTest::newRow("not numbers") << QVariant("English") << QVariant("cloud") << Language::Chinese << 0 << 0;
}

void TestPreferences::storedValuesAreApplied()
{
    QFETCH(QVariant, language);
    QFETCH(QVariant, style);
    QFETCH(Language, displayLanguage);
    QFETCH(int, writtenLanguage);
    QFETCH(int, displayStyle);
    {
        // The block ends the QSettings object, which writes its values out before the window is
        // built.
        const auto s = store();
        s->setValue("Language", language);
        s->setValue("SaveDispMpde", style);
    }
    build();
    QCOMPARE(w->window->currentDisplayLanguage(), displayLanguage);
    QCOMPARE(ui()->File->title(), displayLanguage == Language::English ? QString("File") : QString::fromUtf8("文件"));
    verifyDisplayStyle(displayStyle);

    // Writing back shows that a bad value does not persist: the row with language 2 and style 5
    // leaves 0 and 0 in the store.
    w->window->WritePreferences();
    QCOMPARE(store()->value("Language").toInt(), writtenLanguage);
    QCOMPARE(store()->value("SaveDispMpde").toInt(), displayStyle);
}

void TestPreferences::layoutWrittenAndRestored()
{
    build();
    // Docks and splitters get their real sizes when the window is laid out, so it has to be on
    // screen before they are measured or moved.
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    w->window->resize(1700, 1100);
    w->window->addDockWidget(Qt::LeftDockWidgetArea, ui()->DataTableDock);
    // Room for the edit dock's splitters to move.
    w->window->resizeDocks({ui()->EditionControlDock}, {800}, Qt::Horizontal);
    // Lets the pending layout work finish. Sizes read earlier would still be those from before the
    // resize.
    QCoreApplication::processEvents();
    const QList<int> formSizes = ui()->splitter->sizes();
    const QList<int> formSizes2 = ui()->splitter_2->sizes();
    // What one pane gains the other loses. The sum stays the same, so the splitter has no reason
    // to scale the sizes.
    ui()->splitter->setSizes({formSizes[0] + 60, formSizes[1] - 60});
    ui()->splitter_2->setSizes({formSizes2[0] + 40, formSizes2[1] - 40});
    ui()->SensorSettingDock->hide();
    ui()->English->trigger();
    ui()->DispLine->trigger();
    // Read back rather than assumed: a splitter respects the minimum sizes of its panes, and the
    // new texts may have changed those. The restored window is compared with these values.
    const QList<int> sizes = ui()->splitter->sizes();
    const QList<int> sizes2 = ui()->splitter_2->sizes();
    // If the handles had not moved, the comparison after the restart would pass even with nothing
    // restored.
    QVERIFY(sizes != formSizes);
    QVERIFY(sizes2 != formSizes2);
    w->window->WritePreferences();
    QCOMPARE(store()->value("Language").toInt(), 1);
    QCOMPARE(store()->value("SaveDispMpde").toInt(), 2);

    build();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    QCOMPARE(w->window->size(), QSize(1700, 1100));
    QCOMPARE(w->window->dockWidgetArea(ui()->DataTableDock), Qt::LeftDockWidgetArea);
    QCOMPARE(ui()->splitter->sizes(), sizes);
    QCOMPARE(ui()->splitter_2->sizes(), sizes2);
    QCOMPARE(w->window->currentDisplayLanguage(), Language::English);
    QCOMPARE(ui()->Display->title(), QString("Display"));
    verifyDisplayStyle(2);
    // A dock the user closed stays closed, and its View entry says so.
    QVERIFY(ui()->SensorSettingDock->isHidden());
    QVERIFY(!ui()->SensorSetting->isChecked());
    QVERIFY(ui()->IOSimulationDock->isHidden());
}

// Closed from the View menu, the data table or the sensor dock is closed after a restart too; the
// edit dock always comes back, since hiding it is monitoring.
void TestPreferences::closedDocksStayClosed_data()
{
    // Both columns hold object names, which findChild() looks up in whichever window is current.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dock");
    QTest::newRow("data table") << "DataTable" << "DataTableDock";
    QTest::newRow("sensor") << "SensorSetting" << "SensorSettingDock";
    QTest::newRow("edit") << "Edition" << "EditionControlDock";
}

void TestPreferences::closedDocksStayClosed()
{
    QFETCH(QString, action);
    QFETCH(QString, dock);
    build();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    w->window->findChild<QAction *>(action)->trigger();
    QVERIFY(w->window->findChild<QDockWidget *>(dock)->isHidden());
    // The close itself stores the layout here, with no call to WritePreferences(). It returns
    // false if the window refuses to close.
    QVERIFY(w->window->close());

    build();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    // True for the data table and sensor rows, false for the edit row. The action's check mark is
    // expected to be the opposite of the dock being hidden.
    const bool staysClosed = dock != QLatin1String("EditionControlDock");
    QCOMPARE(w->window->findChild<QDockWidget *>(dock)->isHidden(), staysClosed);
    QCOMPARE(w->window->findChild<QAction *>(action)->isChecked(), !staysClosed);
    QVERIFY(!w->window->monitoring());
    // Closing one dock must not take another with it, so the two docks that are not the row's
    // subject have to be open.
    for (const char *other : {"EditionControlDock", "DataTableDock", "SensorSettingDock"})
        if (dock != QLatin1String(other))
            QVERIFY2(!w->window->findChild<QDockWidget *>(QLatin1String(other))->isHidden(), other);
}

// The IO simulation dock is put beside the sensor dock when first shown; where the user moves it
// afterwards, it comes back, in this run and after a restart.
void TestPreferences::ioDockKeepsTheUsersPlace()
{
    build();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    QDockWidget *io = ui()->IOSimulationDock;
    // Triggering a disabled action does nothing, so it is enabled by hand first. The rebuilt
    // window needs the same again.
    ui()->IOSimulation->setEnabled(true);
    ui()->IOSimulation->trigger();
    QVERIFY(w->window->tabifiedDockWidgets(io).contains(ui()->SensorSettingDock));
    // Adding a dock to an area takes it out of its tab group. This plays the user dragging it away
    // from the sensor dock.
    w->window->addDockWidget(Qt::LeftDockWidgetArea, io);
    QVERIFY(w->window->tabifiedDockWidgets(io).isEmpty());
    // Hides the dock, and the next trigger shows it again. That second showing must not tab it
    // with the sensor dock as the first one did.
    ui()->IOSimulation->trigger();
    QVERIFY(io->isHidden());
    ui()->IOSimulation->trigger();
    QVERIFY(!io->isHidden());
    QCOMPARE(w->window->dockWidgetArea(io), Qt::LeftDockWidgetArea);
    QVERIFY(w->window->tabifiedDockWidgets(io).isEmpty());
    QVERIFY(w->window->close());

    build();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    ui()->IOSimulation->setEnabled(true);
    ui()->IOSimulation->trigger();
    // Fetched anew through ui(), because io points into the window that build() destroyed.
    QCOMPARE(w->window->dockWidgetArea(ui()->IOSimulationDock), Qt::LeftDockWidgetArea);
    QVERIFY(w->window->tabifiedDockWidgets(ui()->IOSimulationDock).isEmpty());
}

// Every dock comes back at the size it had when the window was closed: the right docks' heights
// and widths, the edit dock's width, also when the IO simulation dock was open at the close.
void TestPreferences::dockSizesComeBackAfterARestart()
{
    // Goes through ui() on each call, so the same lambda measures the window before and after the
    // restart. The order is edit, data table, sensor, which makes index 2 the sensor dock.
    const auto sizes = [this] {
        QList<QSize> s;
        for (QDockWidget *dock : {ui()->EditionControlDock, ui()->DataTableDock, ui()->SensorSettingDock})
            s << dock->size();
        return s;
    };
    for (bool ioOpen : {false, true}) {
        // init() ran once for the whole function, so the second round has to drop the layout
        // stored by the first.
        store()->clear();
        build();
        w->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
        QCoreApplication::processEvents();
        w->window->resizeDocks({ui()->DataTableDock}, {220}, Qt::Vertical);
        w->window->resizeDocks({ui()->EditionControlDock}, {ui()->EditionControlDock->width() + 30}, Qt::Horizontal);
        QCoreApplication::processEvents();
        // Confirms that the resize took effect, allowing two pixels for the layout's own
        // adjustment: 218 to 222 pass.
        QVERIFY(qAbs(ui()->DataTableDock->height() - 220) <= 2);
        // Taken before the IO simulation dock opens. As tabs the two share their space with a tab
        // bar, which leaves the sensor dock less height.
        const int sensorHeight = ui()->SensorSettingDock->height();
        if (ioOpen) {
            ui()->IOSimulation->setEnabled(true);
            ui()->IOSimulation->trigger();
            QCoreApplication::processEvents();
        }
        QList<QSize> closed = sizes();
        // The IO simulation dock starts closed; the sensor dock has their place without the tab bar.
        closed[2].setHeight(sensorHeight);
        const QSize window = w->window->size();
        QVERIFY(w->window->close());

        build();
        w->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
        // Delivers the layout work posted while the window was being shown, so that the docks have
        // settled before they are measured.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w->window->size(), window);
        QCOMPARE(sizes(), closed);
        QVERIFY(ui()->IOSimulationDock->isHidden());
        QVERIFY(ui()->SensorSettingDock->isVisible());
    }
}

void TestPreferences::damagedLayoutLeavesTheForm()
{
    {
        const auto s = store();
        s->setValue("geometry", QByteArray("not a geometry"));
        // Size first, then the fill character: 64 bytes of value 1, which is no saved window
        // state.
        s->setValue("windowState", QByteArray(64, '\x01'));
        // The length is given because the literal contains a zero byte. Without it, the array
        // would end after the first byte.
        s->setValue("splitterSizes", QByteArray("\xff\x00", 2));
        s->setValue("splitterSizes2", QByteArray());
    }
    build();
    // The same size and dock areas as on a first start: rejected data must not leave a
    // half-applied layout behind.
    QCOMPARE(w->window->size(), QSize(1203, 752));
    QCOMPARE(w->window->dockWidgetArea(ui()->EditionControlDock), Qt::LeftDockWidgetArea);
    QCOMPARE(w->window->dockWidgetArea(ui()->DataTableDock), Qt::RightDockWidgetArea);
    QCOMPARE(ui()->splitter->count(), 2);
    QCOMPARE(w->window->currentDisplayLanguage(), Language::Chinese);
}

void TestPreferences::languageActionsSwitchTheDialogsFirst()
{
    build();
    const QStringList order{"About", "fieldsmith::Create", "SettingsDialog", "fieldsmith::EthnertSetting",
                            "MainWindow"};
    {
        // The window is first in the watched list but last in the expected order, so the result
        // reflects the arrival of the events and not the order of the list.
        LanguageOrder heard({w->window.get(), w->window->aboutDialog(), w->window->startDialog(),
                             w->window->serialSettings(), w->window->ethernetSetting()});
        ui()->English->trigger();
        QCOMPARE(heard.firstArrivals, order);
    }
    QCOMPARE(w->window->currentDisplayLanguage(), Language::English);
    QCOMPARE(ui()->Help->title(), QString("Help"));
    {
        LanguageOrder heard({w->window.get(), w->window->aboutDialog(), w->window->startDialog(),
                             w->window->serialSettings(), w->window->ethernetSetting()});
        // A second listener starts with an empty list. Reusing the first would hide the new
        // arrivals, since it ignores names it already has.
        ui()->Chinese->trigger();
        QCOMPARE(heard.firstArrivals, order);
    }
    QCOMPARE(w->window->currentDisplayLanguage(), Language::Chinese);
    QCOMPARE(ui()->Help->title(), QString::fromUtf8("帮助"));
    // The language actions name themselves the same in both languages.
    QCOMPARE(ui()->Chinese->text(), QString::fromUtf8("简体中文"));
    QCOMPARE(ui()->English->text(), QString("English"));
}

void TestPreferences::manualFound_data()
{
    // The third place searched is beside the program's folder, not below it: from root/bin it is
    // root/share/fieldsmith/manual.
    QTest::addColumn<QString>("folder");  // relative to a scratch root; the program lives in root/bin
    QTest::addColumn<Language>("displayLanguage");
    QTest::addColumn<QString>("file");
    QTest::newRow("current dir, Chinese") << "work/manual" << Language::Chinese << "manual_cn.pdf";
    QTest::newRow("current dir, English") << "work/manual" << Language::English << "manual_en.pdf";
    QTest::newRow("beside the program") << "bin/manual" << Language::English << "manual_en.pdf";
    QTest::newRow("install location") << "share/fieldsmith/manual" << Language::Chinese << "manual_cn.pdf";
}

void TestPreferences::manualFound()
{
    QFETCH(QString, folder);
    QFETCH(Language, displayLanguage);
    QFETCH(QString, file);
    QTemporaryDir root;
    QDir().mkpath(root.filePath("work"));
    QDir().mkpath(root.filePath("bin"));
    // Both languages are present, so opening the right file depends on the language passed in and
    // not on which file exists.
    for (const char *name : {"manual_cn.pdf", "manual_en.pdf"})
        touch(root.filePath(folder + "/" + name));

    RecordingPrompts prompts;
    ManualOpener manual;
    QList<QUrl> opened;
    // Stands in for the desktop's URL handler. Returning true reports that the document was shown,
    // which makes open() return its path.
    manual.setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const QString expected = QDir(root.filePath(folder)).absoluteFilePath(file);
    // The last two arguments are the current directory and the program's directory. They are
    // searched in that order, and the install location is derived from the second.
    QCOMPARE(manual.open(nullptr, displayLanguage, root.filePath("work"), root.filePath("bin")), expected);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
    QVERIFY(prompts.shown.isEmpty());
}

void TestPreferences::manualInTheCurrentDirectoryComesFirst()
{
    QTemporaryDir root;
    // The manual exists in all three places at first. Taking away the match after each call makes
    // the search move on to the next folder.
    for (const char *folder : {"work/manual", "bin/manual", "share/fieldsmith/manual"})
        touch(root.filePath(QString::fromLatin1(folder) + "/manual_en.pdf"));
    RecordingPrompts prompts;
    ManualOpener manual;
    manual.setUrlOpener([](const QUrl &) { return true; });
    const QString work = root.filePath("work"), bin = root.filePath("bin");
    QCOMPARE(manual.open(nullptr, Language::English, work, bin), root.filePath("work/manual/manual_en.pdf"));
    QFile::remove(root.filePath("work/manual/manual_en.pdf"));
    QCOMPARE(manual.open(nullptr, Language::English, work, bin), root.filePath("bin/manual/manual_en.pdf"));
    // A folder of that name is not the manual.
    QFile::remove(root.filePath("bin/manual/manual_en.pdf"));
    // mkpath() creates a directory with the manual's name. A bare check for existence would accept
    // it, but the search has to go on to the install location.
    QDir().mkpath(root.filePath("bin/manual/manual_en.pdf"));
    QCOMPARE(manual.open(nullptr, Language::English, work, bin), root.filePath("share/fieldsmith/manual/manual_en.pdf"));
    QVERIFY(prompts.shown.isEmpty());
}

void TestPreferences::manualNotFoundSaysWhereItLooked()
{
    QTemporaryDir root;
    touch(root.filePath("work/manual/manual_cn.pdf"));  // the other language's manual does not count
    RecordingPrompts prompts;
    ManualOpener manual;
    int opened = 0;
    // Counts its calls and returns true each time, so a wrong call would look like a success and
    // show up in the count.
    manual.setUrlOpener([&](const QUrl &) { return ++opened > 0; });

    QCOMPARE(manual.open(nullptr, Language::English, root.filePath("work"), root.filePath("bin")), QString());
    QCOMPARE(opened, 0);
    // Lists the folders in the order of the search. The last is expected without "bin/..", so the
    // message has to show a tidied path.
    const QString looked = QDir::toNativeSeparators(root.filePath("work/manual")) + "\n" +
                           QDir::toNativeSeparators(root.filePath("bin/manual")) + "\n" +
                           QDir::toNativeSeparators(root.filePath("share/fieldsmith/manual"));
    QCOMPARE(prompts.log(),
             QStringList("warning|Warning|The manual manual_en.pdf was not found. Looked in:\n" + looked));

    // In Chinese, asking for the Chinese manual that is missing everywhere.
    fieldsmith::LanguageSwitch language;
    // The message follows the program's language, while the file name follows the language passed
    // to open(). Both are Chinese here.
    language.apply(fieldsmith::Language::Chinese);
    prompts.clear();
    // The same folder serves as current and program directory. It is searched under both roles and
    // appears twice in the message.
    QCOMPARE(manual.open(nullptr, Language::Chinese, root.filePath("bin"), root.filePath("bin")), QString());
    // Switched back before the comparisons, because a failing QCOMPARE leaves the function at
    // once.
    language.apply(fieldsmith::Language::English);
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown[0].title, QString::fromUtf8("警告"));
    QCOMPARE(prompts.shown[0].text,
             QString::fromUtf8("找不到使用手册 manual_cn.pdf。查找过的位置：\n") +
                 QDir::toNativeSeparators(root.filePath("bin/manual")) + "\n" +
                 QDir::toNativeSeparators(root.filePath("bin/manual")) + "\n" +
                 QDir::toNativeSeparators(root.filePath("share/fieldsmith/manual")));
}

void TestPreferences::manualThatNothingCanShow()
{
    QTemporaryDir root;
    touch(root.filePath("work/manual/manual_en.pdf"));
    RecordingPrompts prompts;
    ManualOpener manual;
    manual.setUrlOpener([](const QUrl &) { return false; });
    // The file is found but the opener refuses it. The result is empty as for a missing manual,
    // but the message names the full path of the file instead of the folders.
    QCOMPARE(manual.open(nullptr, Language::English, root.filePath("work"), root.filePath("bin")), QString());
    QCOMPARE(prompts.log(),
             QStringList("warning|Warning|The manual " +
                         QDir::toNativeSeparators(root.filePath("work/manual/manual_en.pdf")) +
                         " could not be opened: no program to show PDF files was found."));
}

void TestPreferences::manualActionOpensTheChosenLanguage()
{
    QTemporaryDir work;
    touch(work.filePath("manual/manual_en.pdf"));
    touch(work.filePath("manual/manual_cn.pdf"));
    const QString before = QDir::currentPath();
    // The window's own action is given no folders, so the scratch folder becomes the process's
    // current directory for the time of the test.
    QVERIFY(QDir::setCurrent(work.path()));
    build();
    QList<QUrl> opened;
    // Set after build(), since the opener belongs to the window just created.
    w->window->manual().setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    ui()->English->trigger();
    ui()->Manual->trigger();
    ui()->Chinese->trigger();
    ui()->Manual->trigger();
    // Restored before the comparison, so a failure cannot leave later tests in a folder that is
    // deleted with work.
    QDir::setCurrent(before);
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(work.filePath("manual/manual_en.pdf")),
                                  QUrl::fromLocalFile(work.filePath("manual/manual_cn.pdf"))}));
}

// The moc output follows the class, as its Q_OBJECT declaration is in a source file and not in a
// header.
FIELDSMITH_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
