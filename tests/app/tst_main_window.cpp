/*
 * Drives a real main window through WindowFixture and compares its widgets, texts and behaviour
 * with expected values. Most checks find an object by its object name with findChild(); the
 * table-driven functions take their rows from a matching _data function, so one body serves many
 * widgets. The functions share one fixture pointer, and init() decides before each run whether to
 * build a new window or go on with the present one. It also puts the texts back to Chinese, which
 * the checks take as their starting point. Tests that need the pages of Out 2 and Out 3 have them
 * built first, while those about deferred building and teardown control these steps themselves.
 */
#include "status_text.h"
#include "window_fixture.h"
#include "about.h"
#include "app_settings_dialog.h"
#include "settings_dialog.h"
#include "device_type_setting.h"
#include "area_editing_controller.h"
#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "option_scene.h"
#include "teach_controller.h"
#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QGraphicsScene>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using fieldsmith::AreaEditingController;
using fieldsmith::AreaModel;
using fieldsmith::Language;

namespace {

// What a menu or tool bar holds, separators as "-", submenus by their menu's object name.
QStringList entries(const QWidget *container)
{
    // A widget put into a tool bar is held by an action that usually has no object name, so for
    // such an action the widget's own name is reported: the File tool bar gives "NewButton" first,
    // then "Open". A nameless action outside a tool bar yields an empty string, which makes the
    // list comparison fail visibly.
    QStringList out;
    for (QAction *a : container->actions()) {
        // Separators are tested first, as they are actions too and would otherwise add their own,
        // mostly empty, name.
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->menu()->objectName();
        else if (auto *w = qobject_cast<const QToolBar *>(container)) {
            // The lookup belongs to this one tool bar: the same action can sit in several bars
            // with a different button in each.
            QWidget *inserted = w->widgetForAction(a);
            out << (a->objectName().isEmpty() && inserted ? inserted->objectName() : a->objectName());
        } else
            out << a->objectName();
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and treats names ending in
// _data as suppliers of rows. No function relies on what another left behind, because init()
// builds a new fixture when the function name changes. A function that destroys w->window must
// therefore have no data table: its second row would start on a fixture without a window.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // A fresh window and records for every test function; the rows of one table share them.
    std::unique_ptr<fieldsmith::WindowFixture> w;
    // Name of the test function w was built for; empty until the first init(), when w is null as
    // well.
    QString builtFor;
    // Goes through w on each call, since init() may have replaced the fixture. Pointers taken from
    // the form are good for the current test function at most, and not after w->window has been
    // reset.
    Ui::MainWindow *ui() { return w->form(); }
    // Out 2's and Out 3's pages are built once the window has painted; the fixture's window is
    // never shown.
    void buildAllPages()
    {
        // Called for its effect; the returned page is not needed here. Outputs count from 0, so
        // page(2) belongs to the widgets whose names end in Out3.
        for (int output = 0; output < 3; ++output)
            w->page(output);
    }

private slots:
    // Qt Test calls init() before each data row, not just once per function. Comparing the
    // function name therefore builds the window once for a whole table: the rows of formTexts
    // share one window, and menuTexts after actionTexts gets a new one.
    void init()
    {
        // currentTestFunction() gives the function's name without the row tag, which is why it
        // stays equal across the rows.
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        if (!w || builtFor != function) {
            // The old fixture goes before the new one is built. With the assignment alone,
            // make_unique would construct the second window while the first still existed, and
            // both would be alive for a moment.
            w.reset();
            w = std::make_unique<fieldsmith::WindowFixture>();
            builtFor = function;
        }
        // Rows share the window and several tests end in English, actionTexts and comboItems among
        // them, so the next row must be brought back to Chinese before it compares its first text.
        w->window->applyTexts(Language::Chinese);
    }
    // Runs once after the last test function, so the last window is destroyed while the test run
    // is still under way and not left to the destructor of the test object.
    void cleanupTestCase()
    {
        w.reset();
    }

    // Declaration order is execution order. A new table-driven test needs both slots here, and the
    // data function must carry the test's exact name plus _data to be paired with it.
    void formObjects_data();
    void formObjects();
    void actionProperties_data();
    void actionProperties();
    void actionTexts_data();
    void actionTexts();
    void menuTexts_data();
    void menuTexts();
    void fixedTextsStayInBothLanguages();
    void formTexts_data();
    void formTexts();
    void comboItems_data();
    void comboItems();
    void sensorListsWidenForTheLanguageOnceShown();
    void rangesAndStartValues_data();
    void rangesAndStartValues();
    void menusAndToolBarsInOrder();
    void initialState();
    void zoomSliderForDeviceTypeZero();
    void zoomControlsFollowEachOther();
    void coordinateReadout_data();
    void coordinateReadout();
    void statusBarShowsReadout();
    void dockToggles();
    void wheelOverUnfocusedFieldScrollsTheDock_data();
    void wheelOverUnfocusedFieldScrollsTheDock();
    void ioSimulationDockCloseEndsSimulation();
    void teardownFreesWhatTheWindowMade();
    void aboutAndSerialSettingsFromTheirActions();
    void appSettingsApplyLanguageAndDisplay();
    void outputPagesBuiltAfterTheFirstPaint();
};

// Each row is an object name and the exact class expected under that name. The names are what the
// other tests, and code using findChild(), look widgets up by, so a renamed widget shows up here
// first.
void TestMainWindow::formObjects_data()
{
    // Columns have to be declared before the first newRow(), and their types must match both the
    // values streamed in and the QFETCH in the test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // The object name doubles as the row's tag, so a failure report says which widget is
    // concerned.
    auto row = [](const QString &name, const char *kind) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(kind);
    };

    // Frame
    row("MainWindow", "MainWindow");
    // Layouts are listed next to widgets because they are QObjects with names of their own; the
    // test for this reason searches for QObject and not QWidget.
    row("CentralWidget", "QWidget");
    row("gridLayout_47", "QGridLayout");
    row("gridLayout", "QGridLayout");
    row("graphicsView", "ViewWindow");
    row("statusBar", "QStatusBar");
    // Numbered families are generated: the loop gives InputPort1 to InputPort6, the next one
    // OutputPort1 to OutputPort3.
    for (int i = 1; i <= 6; ++i)
        row(QStringLiteral("InputPort%1").arg(i), "QLabel");
    for (int i = 1; i <= 3; ++i)
        row(QStringLiteral("OutputPort%1").arg(i), "QLabel");
    row("InputlcdNum", "QLCDNumber");
    row("ZoomOut", "QToolButton");
    row("ZoomIn", "QToolButton");
    row("ZoomSlider", "QSlider");
    row("label_Inputs", "QLabel");
    row("label_Outputs", "QLabel");
    // findChild() compares names letter for letter, so the strings here have to be spelled exactly
    // as in the form.
    for (const char *line : {"InputLeftLine", "InputRigntline", "OutputLeftLine", "OutputRightLine"})
        row(line, "QFrame");

    // Docks and the edit dock's frame
    for (const char *dock : {"EditionControlDock", "DataTableDock", "SensorSettingDock", "IOSimulationDock"})
        row(dock, "QDockWidget");
    row("splitter", "QSplitter");
    row("splitter_2", "QSplitter");
    row("ArealineText", "QLineEdit");
    row("RegionsLineText", "QLineEdit");
    row("EditionMenuLayout", "QHBoxLayout");
    row("SensorMenuLayout", "QHBoxLayout");
    row("AreaTableWidget", "QTableWidget");
    row("RegionsEditContents", "QWidget");
    row("ParametersEditTab", "QTabWidget");
    row("Parameters", "QWidget");
    row("CaseChannel", "QWidget");
    row("AreaEditTab", "QTabWidget");

    // Edit controls
    for (const char *combo : {"Area_OpenDelay", "Area_CloseDelay", "Area_Hysteresis",
                              "Area_DetectionSize", "VehicleOptionMode"})
        row(combo, "QComboBox");
    for (const char *spin : {"SteerMinDgree", "SteerMaxDgree", "VehicleMinSpeed", "VehicleMaxSpeed"})
        row(spin, "QSpinBox");
    // The three output pages carry the same widgets under names that differ in the final number.
    // The two arg() calls fill %1 and %2 in turn, so "Polygon" and 1 give ButtonPolygonOut1; the
    // inner loop makes six such buttons for each output.
    for (int n = 1; n <= 3; ++n) {
        for (const char *shape : {"Polygon", "Arc", "Rectangle", "Straight", "Fan", "Ratio"})
            row(QStringLiteral("Button%1Out%2").arg(QLatin1String(shape)).arg(n), "QToolButton");
        // Both tables of a page are plain QTableWidget objects; PolarTableWidge is the name the
        // form code uses too.
        row(QStringLiteral("CoordTableWidgetOut%1").arg(n), "QTableWidget");
        row(QStringLiteral("PolarTableWidgeOut%1").arg(n), "QTableWidget");
        row(QStringLiteral("TableCoordinatesOut%1").arg(n), "QTabWidget");
        row(QStringLiteral("RegionBoxOut%1").arg(n), "QGroupBox");
        row(QStringLiteral("label_Corner%1").arg(n), "QLabel");
        row(QStringLiteral("label_Size%1").arg(n), "QLabel");
        row(QStringLiteral("ButtonSelectOut%1").arg(n), "QPushButton");
        row(QStringLiteral("MethodBoxOut%1").arg(n), "QGroupBox");
        row(QStringLiteral("MethodOut%1").arg(n), "QComboBox");
        row(QStringLiteral("DistanceOffsetBoxOut%1").arg(n), "QGroupBox");
        row(QStringLiteral("OtherBoxOut%1").arg(n), "QGroupBox");
        row(QStringLiteral("CheckSimplifyResultOut%1").arg(n), "QCheckBox");
        row(QStringLiteral("ButtonTeachOut%1").arg(n), "QPushButton");
    }

    // Data table dock
    row("DataTableWidget", "QTableWidget");
    // Fields of the sensor dock follow. They exist once per window, unlike the output pages above,
    // and so carry no output number.
    row("label_Timestamp", "QLabel");

    // Sensor parameter dock
    for (const char *combo : {"Para_ControlMode", "Para_RS232BaudRate", "Para_RS232CommVerify",
                              "Para_RS232StopBit", "Para_RS485BaudRate", "Para_RS485CommVerify",
                              "Para_RS485StopBit", "Para_CANBaudRate", "Para_SensorOutputLogic",
                              "Para_ScanfMotorSyncMode", "Para_ScanfMotorSyncAngle",
                              "Para_SensorInstallDir", "SensorEtherMode", "SensorScanFerq",
                              "SensorScanAngle", "ScanFilterLevel"})
        row(combo, "QComboBox");
    for (const char *spin : {"Para_RS485IDAddress", "Para_CANIDAddress", "Para_ScanfMotorSpeed",
                             "Para_SensorZeroValue", "Para_SensorIPAddress1", "Para_SensorIPAddress2",
                             "Para_SensorIPAddress3", "Para_SensorIPAddress4"})
        row(spin, "QSpinBox");

    // IO simulation dock
    for (const char *box : {"InportGrouptBox", "OutportGrouptBox", "FaultGroupBox", "CaseSimulationBox"})
        row(box, "QGroupBox");
    // The simulation buttons mirror the ports in the frame: six inputs and three outputs.
    for (int i = 1; i <= 6; ++i)
        row(QStringLiteral("InputButton%1").arg(i), "QToolButton");
    for (int i = 1; i <= 3; ++i)
        row(QStringLiteral("OutputButton%1").arg(i), "QToolButton");
    row("FaultSimuButton", "QToolButton");
    for (const char *spin : {"InputspinBox", "OutputspinBox", "SimDgreeSpinBox", "SimSpeedSpinBox"})
        row(spin, "QSpinBox");
    row("SimDgreeSlider", "QSlider");
    row("SimSpeedSlider", "QSlider");
    row("SimOptionMode", "QComboBox");

    // Menus and tool bars (the actions are checked with their texts below)
    for (const char *menu : {"File", "New", "Edit", "View", "ViewMode", "Setting", "Connections",
                             "Interfaces", "Display", "Language", "Help"})
        row(menu, "QMenu");
    for (const char *bar : {"FileToolBar", "EditToolBar", "ViewToolBar", "ConnectToolBar",
                            "HelpToolBar", "ConnTypeToolBar", "DispToolBar"})
        row(bar, "QToolBar");
}

// Looks up one named object and compares its class. className() names the object's own class, so a
// subclass with its own Q_OBJECT fails where its base class is expected; that is how graphicsView
// is pinned to ViewWindow.
void TestMainWindow::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    // Needed before the lookup: the widgets ending in Out2 and Out3 do not exist until their pages
    // are built. On later rows the pages are already there.
    buildAllPages();
    // findChild() searches descendants and leaves out the object it is called on, so the window's
    // own name is compared first for the "MainWindow" row.
    const QObject *found = w->window->objectName() == name ? w->window.get() : w->window->findChild<QObject *>(name);
    // A failing QVERIFY2 returns from the function, which keeps the next line from using a null
    // pointer.
    QVERIFY2(found, qPrintable(name + " is missing"));
    QCOMPARE(QString::fromLatin1(found->metaObject()->className()), kind);
}

// Object name, English, Chinese, icon, shortcut, checkable; the texts of the language
// actions and the model names are the same in both columns.
struct ActionRow {
    // The two text columns are decoded as UTF-8 and the other strings as Latin-1, so Chinese
    // characters belong in those two alone. An empty shortcut means that the action must have
    // none.
    const char *name, *english, *chinese, *icon, *shortcut;
    bool checkable;
};
// Feeds both actionProperties and actionTexts, so an action added here is checked for its icon,
// shortcut, checkable state and both texts at once. The name serves as row tag and as lookup key.
// The table does not cover the whole menu: OpenRecording, for one, is checked in the menu order
// but has no row here.
static const ActionRow kActions[] = {
    {"Open", "Open", "打开文件", ":/images/openFile.png", "Ctrl+O", false},
    {"Save", "Save", "保存文件", ":/images/Save.png", "Ctrl+S", false},
    {"SaveAs", "Save As", "另存为", ":/images/Save_as.png", "Ctrl+Shift+S", false},
    {"Quit", "Quit", "退出", ":/images/application-exit.png", "Ctrl+Q", false},
    {"Undo", "Undo", "撤销", ":/images/Undo.png", "Ctrl+Z", false},
    {"Redo", "Redo", "重做", ":/images/Redot.png", "Ctrl+Y", false},
    {"Copy", "Copy", "复制", ":/images/copy.png", "Ctrl+C", false},
    {"Cut", "Cut", "剪贴", ":/images/cut.png", "Ctrl+X", false},
    {"Paste", "Paste", "粘贴", ":/images/paste.png", "Ctrl+V", false},
    {"Delete", "Delete", "删除", ":/images/Delete.png", "Ctrl+D", false},
    {"AppSettings", "App Settings", "应用设置", ":/images/settings.png", "", false},
    {"Distance", "Distance", "距离", ":/images/distance.png", "Ctrl+L", true},
    {"Intensity", "Intensity", "强度", ":/images/Intensity.png", "Ctrl+I", true},
    {"DataTable", "Data Table", "数据列表", ":/images/dataTable.png", "Ctrl+T", true},
    {"Edition", "Edition", "编辑", ":/images/Edition.png", "Ctrl+Alt+E", true},
    {"Monitoring", "Monitoring", "监控", ":/images/monitor.png", "Ctrl+Alt+M", false},
    {"SensorSetting", "Sensor Setting", "传感器设定", ":/images/SensorSetting.png", "Ctrl+Alt+S", true},
    {"IOSimulation", "IO Simulation", "输入输出仿真", ":/images/Simulation.png", "Ctrl+Alt+I", true},
    {"SerialConnection", "Serial", "串口", ":/images/Serial.png", "", true},
    {"EthernetConnection", "Ethernet", "以太网", ":/images/Ethernet.png", "", true},
    {"ReadAllSetting", "Read All Setting", "上传数据", ":/images/upload.png", "Ctrl+Shift+R", false},
    {"WriteAllSetting", "Write All Setting", "下载数据", ":/images/download.png", "Ctrl+Shift+W", false},
    {"SensorInformation", "Sensor Information", "传感器信息", ":/images/information.png", "Ctrl+Shift+I", false},
    {"SoftReboot", "Soft Reboot", "重启设备", ":/images/reboot.png", "Ctrl+Alt+R", false},
    {"Chinese", "简体中文", "简体中文", ":/images/China.png", "", false},
    {"English", "English", "English", ":/images/English.png", "", false},
    {"About", "About", "关于", ":/images/about.png", "Ctrl+A", false},
    {"Manual", "Manual", "指南", ":/images/Manual.png", "Ctrl+M", false},
    {"Connection", "Connection", "连接设备", ":/images/connected.png", "Ctrl+Alt+C", false},
    {"DisConnection", "DisConnection", "断开设备", ":/images/disconnected.png", "Ctrl+Alt+D", false},
    {"SerialSetting", "Serial Setting", "串口设置", ":/images/Usartsettingt.png", "", false},
    {"EthnernetSetting", "Ethernet Setting", "以太网设置", ":/images/EthernetSetting.png", "", false},
    {"DeleteAll", "Delete All", "全部删除", ":/images/deleteAll.png", "", false},
    {"Laser05", "KZ-05XX", "KZ-05XX", ":/images/radar.png", "", false},
    {"Laser10", "KZ-10XX", "KZ-10XX", ":/images/radar.png", "", false},
    {"Laser20", "KZ-20XX", "KZ-20XX", ":/images/radar.png", "", false},
    {"Laser30", "KZ-30XX", "KZ-30XX", ":/images/radar.png", "", false},
    {"Laser50", "KZ-50XX", "KZ-50XX", ":/images/radar.png", "", false},
    {"DispCloud", "Disp Cloud", "点云显示", ":/images/DispCloud.png", "", false},
    {"DispLine", "Disp Line", "线条显示", ":/images/DispLine.png", "", false},
    // The form makes the three display actions non-checkable; the display style read from the
    // preferences at construction then makes the chosen one, the graph at first start, checkable.
    {"DispGraph", "Disp Graph", "图形显示", ":/images/DispGraph.png", "", true},
};

// Takes the language-independent columns of kActions; the texts go to actionTexts_data().
void TestMainWindow::actionProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checkable");
    for (const ActionRow &a : kActions)
        QTest::newRow(a.name) << QString::fromLatin1(a.name) << QString::fromLatin1(a.icon)
                              << QString::fromLatin1(a.shortcut) << a.checkable;
}

// Compares one action with its row. The expected values are those of a newly built window, so
// nothing here may trigger an action: the rows that follow use the same window.
void TestMainWindow::actionProperties()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, shortcut);
    QFETCH(bool, checkable);
    auto *action = w->window->findChild<QAction *>(name);
    QVERIFY(action);
    // QKeySequence built from an empty string is the empty sequence, equal to that of an action
    // without a shortcut. The rows with "" therefore assert that no shortcut is set.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->isCheckable(), checkable);
    // The action's picture is the named resource: same pixels at tool bar size.
    const QImage expected = QIcon(icon).pixmap(24, 24).toImage();
    // A resource path that cannot be loaded gives a null image. Without this check an action with
    // no icon would match it, null against null, and the row would pass.
    QVERIFY(!expected.isNull());
    QCOMPARE(action->icon().pixmap(24, 24).toImage(), expected);
}

// fromUtf8() matters for the texts: read as Latin-1, each Chinese character would turn into
// several wrong ones.
void TestMainWindow::actionTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    for (const ActionRow &a : kActions)
        QTest::newRow(a.name) << QString::fromLatin1(a.name) << QString::fromUtf8(a.english)
                              << QString::fromUtf8(a.chinese);
}

// Switches one action's text back and forth between the languages. The row ends in English, and
// init() undoes that before the next. For rows with equal texts, such as Laser05, the test shows
// that switching leaves the text alone.
void TestMainWindow::actionTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    auto *action = w->window->findChild<QAction *>(name);
    QVERIFY(action);
    // Holds for each row, not just for the first, because init() has applied Chinese again.
    QCOMPARE(action->text(), chinese);  // the form starts in Chinese
    w->window->applyTexts(Language::English);
    QCOMPARE(action->text(), english);
    w->window->applyTexts(Language::Chinese);
    QCOMPARE(action->text(), chinese);
    w->window->applyTexts(Language::English);  // and back again: nothing sticks
    QCOMPARE(action->text(), english);
}

// Object name, English title and Chinese title of each menu. Name and title can differ: the menu
// named ViewMode is titled "Mode".
void TestMainWindow::menuTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    const char *rows[][3] = {
        {"File", "File", "文件"},          {"New", "New", "新建文件"},
        {"Edit", "Edit", "编辑"},          {"View", "View", "视窗"},
        {"ViewMode", "Mode", "视图"},      {"Setting", "Setting", "设置"},
        {"Connections", "Connections", "连接"}, {"Interfaces", "Interfaces", "接口"},
        {"Display", "Display", "显示"},    {"Language", "Language", "语言"},
        {"Help", "Help", "帮助"},
    };
    for (auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2]);
}

// Applies English first and Chinese second, so both titles come from a switch made here and the
// title at construction plays no part.
void TestMainWindow::menuTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    auto *menu = w->window->findChild<QMenu *>(name);
    QVERIFY(menu);
    w->window->applyTexts(Language::English);
    QCOMPARE(menu->title(), english);
    w->window->applyTexts(Language::Chinese);
    QCOMPARE(menu->title(), chinese);
}

// The tool bars' window titles must not follow the language, while the New button's tool tip must.
// Both are checked in one window, and the second part relies on the language in which the loop
// ends.
void TestMainWindow::fixedTextsStayInBothLanguages()
{
    // Matched with the bars below by position: titles[3] is the expected title of bars[3], the
    // ConnectToolBar. A bar added to one list needs its title at the same place in the other.
    const QStringList titles{"文件", "编辑", "视窗", "链接", "帮助", "toolBar", "toolBar"};
    const QList<QToolBar *> bars{ui()->FileToolBar, ui()->EditToolBar, ui()->ViewToolBar,
                                 ui()->ConnectToolBar, ui()->HelpToolBar, ui()->ConnTypeToolBar,
                                 ui()->DispToolBar};
    // Starting from init()'s Chinese, the sequence crosses both directions of the switch. It has
    // to end in English, since the tool tip "New" is compared right after it.
    for (Language language : {Language::English, Language::Chinese, Language::English}) {
        w->window->applyTexts(language);
        for (int i = 0; i < bars.size(); ++i)
            QCOMPARE(bars[i]->windowTitle(), titles[i]);
    }
    // The New button names its menu in the current language.
    auto *newButton = w->window->findChild<QToolButton *>(QStringLiteral("NewButton"));
    QVERIFY(newButton);
    // The same words as the New menu's title in menuTexts_data(), so a change of that title
    // affects both tests.
    QCOMPARE(newButton->toolTip(), QStringLiteral("New"));
    w->window->applyTexts(Language::Chinese);
    QCOMPARE(newButton->toolTip(), QStringLiteral("新建文件"));
}

// The text an element shows: a dock's title, a group box's title, a tab's label (index >= 0
// on a tab widget), a header label (index >= 0 on a table), or a widget's text.
static QString shownText(const QObject *element, int index)
{
    // The casts pick the kind of text by the widget's type; index counts from 0 for tabs and
    // columns and is ignored for the rest, where the rows pass -1. A table must have a header item
    // at the index, because it is used directly.
    if (auto *tabs = qobject_cast<const QTabWidget *>(element))
        return tabs->tabText(index);
    if (auto *table = qobject_cast<const QTableWidget *>(element))
        return table->horizontalHeaderItem(index)->text();
    if (auto *dock = qobject_cast<const QDockWidget *>(element))
        return dock->windowTitle();
    if (auto *box = qobject_cast<const QGroupBox *>(element))
        return box->title();
    // Labels, buttons and line edits share no base class with a text() function but each have a
    // "text" property. An object without one gives an empty string, which fails against the
    // expected words.
    return element->property("text").toString();
}

// One row per visible text in the form, with its English and Chinese wording. Menus, actions and
// combo box entries have tables of their own.
void TestMainWindow::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    auto row = [](const QString &name, int index, const char *en, const char *zh) {
        // One widget can have several rows, so the index becomes part of the tag:
        // "DataTableWidget/0" to "DataTableWidget/2" are the three column headers of one table.
        QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(name).arg(index)))
            << name << index << QString::fromUtf8(en) << QString::fromUtf8(zh);
    };
    row("EditionControlDock", -1, "Edition Controls", "编辑控制");
    row("DataTableDock", -1, "Data Table", "数据列表");
    row("SensorSettingDock", -1, "Sensor Setting", "传感器设定");
    row("IOSimulationDock", -1, "IO Simulation", "IO端口仿真");
    row("ArealineText", -1, "Area", "区域");
    row("RegionsLineText", -1, "Regions", "编辑");
    row("label_Inputs", -1, "Input", "输入");
    row("label_Outputs", -1, "Output", "输出");
    // The same texts are expected on the three output pages. For n = 2 the row for column 1 of the
    // coordinate table is tagged "CoordTableWidgetOut2/1" and expects "X [mm]" in English.
    for (int n = 1; n <= 3; ++n) {
        const QString d = QString::number(n);
        row("TableCoordinatesOut" + d, 0, "Coordinates", "坐标");
        row("TableCoordinatesOut" + d, 1, "Teaching", "自学习");
        row("RegionBoxOut" + d, -1, "Region", "区域");
        row("label_Corner" + d, -1, "Corner", "位置");
        row("label_Size" + d, -1, "Size", "大小");
        row("ButtonSelectOut" + d, -1, "Select", "选择");
        row("MethodBoxOut" + d, -1, "Method", "方法");
        row("DistanceOffsetBoxOut" + d, -1, "Distance Offset", "抵消距离");
        row("OtherBoxOut" + d, -1, "Others", "其他");
        row("CheckSimplifyResultOut" + d, -1, "Simplify The Result", "简单采样");
        row("ButtonTeachOut" + d, -1, "Start Teach", "开始自学习");
        row("IndependentBoxOut" + d, -1, "Independent", "独立模式");
        row("DependentBoxOut" + d, -1, "Dependent", "依靠模式");
        row("CoordinateTabOut" + d, 0, "Controls XY", "X/Y坐标");
        row("CoordinateTabOut" + d, 1, "Controls Polar", "角度距离");
        row("CoordTableWidgetOut" + d, 0, "Point", "点数");
        row("CoordTableWidgetOut" + d, 1, "X [mm]", "X坐标[mm]");
        row("CoordTableWidgetOut" + d, 2, "Y [mm]", "Y坐标[mm]");
        row("PolarTableWidgeOut" + d, 0, "Point", "点数");
        row("PolarTableWidgeOut" + d, 1, "R [mm]", "距离[mm]");
        row("PolarTableWidgeOut" + d, 2, "Th [deg]", "角度[deg]");
    }
    // The tab index counts from 0 and the label from 1, so index 2 reads "Out 3".
    row("AreaEditTab", 0, "Out 1", "输出1");
    row("AreaEditTab", 1, "Out 2", "输出2");
    row("AreaEditTab", 2, "Out 3", "输出3");
    row("ParametersEditTab", 0, "Parameter", "通道参数");
    row("ParametersEditTab", 1, "CaseChannel", "智能选择");
    row("label_OpenDelay", -1, "On Delay", "打开延迟");
    row("label_CloseDelay", -1, "Off Delay", "关闭延迟");
    row("label_Hysteresis", -1, "Hysteresis", "关闭滞后比例");
    row("label_DetectionSize", -1, "Detection Size", "检测物体大小");
    row("label_DgreeRange", -1, "Degree Range", "驱动转角范围");
    row("label_SpeedRange", -1, "Speed Range", "车辆速度范围");
    row("label_Operation", -1, "Operation", "车辆通道组别");
    row("DataTableWidget", 0, "Step", "角度");
    row("DataTableWidget", 1, "Distance[mm]", "距离[mm]");
    row("DataTableWidget", 2, "Intensity", "反光强度");
    row("label_Timestamp", -1, "Timestamp:", "时间戳:");
    row("InportGrouptBox", -1, "Input Simulation", "输入端口仿真");
    row("OutportGrouptBox", -1, "Output Simulation", "输出端口仿真");
    row("FaultGroupBox", -1, "Fault Simulation", "异常状态仿真");
    row("CaseSimulationBox", -1, "Simulation CaseChannel", "智能选择仿真");
    row("label_SimInput", -1, "Input", "输入");
    row("label_SimOutput", -1, "Output", "输出");
    row("label_SimDgree", -1, "Degree", "驱动转角");
    row("label_SimSpeed", -1, "Speed", "车辆速度");
    row("label_SimOperation", -1, "Operation", "车辆操作模式");
    // The labels of the sensor dock show a single text each, so the index -1 is supplied by the
    // loop below and left out of the table.
    const char *sensorLabels[][3] = {
        {"label_ControlMode", "Control Mode", "传感器控制方式"},
        {"label_RS232BaudRate", "RS232 BaudRate", "RS232通信波特率"},
        {"label_RS232StopBit", "RS232 StopBit", "RS232通信停止位"},
        {"label_RS232CommVerify", "RS232 Verify", "RS232通信校验位"},
        {"label_RS485IDAddress", "RS485 ID(1-127)", "RS485地址(1-127)"},
        {"label_RS485BaudRate", "RS485 BaudRate", "RS485通信波特率"},
        {"label_RS485StopBit", "RS485 StopBit", "RS485通信停止位"},
        {"label_RS485CommVerify", "RS485 Verify", "RS485通信校验位"},
        {"label_CANIDAddress", "CAN ID(1-127)", "CAN总线地址(1-127)"},
        {"label_CANBaudRate", "CAN BaudRate", "CAN总线波特率"},
        {"label_SensorOutputLogic", "Output Logic", "传感器输出逻辑"},
        {"label_ScanfMotorSpeed", "Motor SpeedRatio", "扫描电机速度"},
        {"label_ScanfMotorSyncMode", "MotorSync Mode", "扫描电机同步方式"},
        {"label_ScanfMotorSyncAngle", "MotorSync Angle", "扫描电机同步角度"},
        {"label_SensorInstallDir", "Install Direction", "传感器安装方式"},
        {"label_SensorZeroValue", "Sensor Zero Value", "传感器扫描零位点值"},
        {"label_SensorEtherMode", "Ethernet Mode", "以太网模式接口"},
        {"label_SensorIPAddress", "IP Address:", "以太网IP地址:"},
        {"label_SensorScanFerq", "Sensor Scan frequency", "激光扫描频率"},
        {"label_SensorScanAngle", "Sensor Scan Degree", "激光角度分辨率"},
        {"label_ScanFilterLevel", "Scan Filter Level", "采样噪声过滤等级"},
    };
    for (auto &l : sensorLabels)
        row(QString::fromLatin1(l[0]), -1, l[1], l[2]);
}

// Checks a text in Chinese, English and Chinese again. The row leaves the window as it found it,
// and triggering the actions tests the connection from the menu to the texts, which a direct call
// to applyTexts() would pass by.
void TestMainWindow::formTexts()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // Rows for Out2 and Out3 name widgets that exist only after this call. It comes before the
    // switch, so the test covers the retranslation of finished pages;
    // outputPagesBuiltAfterTheFirstPaint covers pages built in the language of the moment.
    buildAllPages();
    const QObject *element = w->window->findChild<QObject *>(name);
    QVERIFY(element);
    QCOMPARE(shownText(element, index), chinese);
    // Through the Language menu, as the user switches: to English and back restores every text.
    ui()->English->trigger();
    QCOMPARE(shownText(element, index), english);
    ui()->Chinese->trigger();
    QCOMPARE(shownText(element, index), chinese);
}

// The sensor dock's lists take the width of their entries when the window first shows, and keep
// following them afterwards: English entries are wider than the Chinese ones the window starts with.
void TestMainWindow::sensorListsWidenForTheLanguageOnceShown()
{
    // Collected by type and not by name, so a combo box added to the dock is measured too.
    const QList<QComboBox *> lists = ui()->SensorSettingDock->findChildren<QComboBox *>();
    // The same sixteen lists that formObjects_data() names for the sensor dock. A changed number
    // means that the dock gained or lost a list, and guards the loops below against running over
    // an empty one.
    QCOMPARE(lists.size(), 16);
    // Width in pixels of the longest entry in the list's own font, or 0 for a list without
    // entries. Measuring at run time keeps the test independent of the font installed.
    const auto widest = [](const QComboBox *list) {
        int width = 0;
        for (int i = 0; i < list->count(); ++i)
            width = std::max(width, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        return width;
    };
    // Taken while the entries are still Chinese; after the switch the texts are gone and could not
    // be measured any more.
    QMap<const QComboBox *, int> chinese;
    for (const QComboBox *list : lists)
        chinese[list] = widest(list);
    w->window->resize(1203, 752);
    w->window->show();
    // The widths are set when the window first shows, so they can be compared only after it has
    // been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    // A size hint also has to hold the frame and the arrow, so the text width is a lower bound and
    // not the exact value.
    for (const QComboBox *list : lists)
        QVERIFY2(list->sizeHint().width() >= chinese[list], qPrintable(list->objectName()));

    ui()->English->trigger();
    // Counts the lists whose entries became wider. Some stay as they were, as the baud rates read
    // alike in both languages, so one wider list is enough. With none, the comparison below would
    // prove nothing about following the language.
    int grown = 0;
    for (const QComboBox *list : lists)
        grown += widest(list) > chinese[list] ? 1 : 0;
    QVERIFY(grown > 0);
    // Retries while events are processed, because the new width may arrive a little after the
    // language action has returned.
    for (const QComboBox *list : lists)
        QTRY_VERIFY2(list->sizeHint().width() >= widest(list), qPrintable(list->objectName()));
    w->window->hide();
}

// Expected entries of each combo box in their order. The loops build the long numeric lists, and
// the short ones are written out.
void TestMainWindow::comboItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("chinese");
    // An empty Chinese list means that the entries are the same in both languages, as for the
    // delays and baud rates.
    auto row = [](const char *name, const QStringList &en, const QStringList &zh) {
        QTest::newRow(name) << QString::fromLatin1(name) << en << (zh.isEmpty() ? en : zh);
    };
    QStringList delays, sizes, hysteresisEn{"Close"}, hysteresisZh{"关闭"};
    // Steps of 20 ms with both ends included: i = 0 gives "0ms", i = 1 "20ms" and i = 25 "500ms",
    // 26 entries in all.
    for (int i = 0; i <= 25; ++i)
        delays << QStringLiteral("%1ms").arg(20 * i);
    // Ten sizes from "0.5°" to "5.0°"; the fixed single decimal gives "1.0°" for i = 2 and not
    // "1°". The hysteresis lists start with their word for off, so they hold eleven entries, and
    // "1%" stands at index 1.
    for (int i = 1; i <= 10; ++i) {
        sizes << QString::number(0.5 * i, 'f', 1) + QStringLiteral("°");
        hysteresisEn << QStringLiteral("%1%").arg(i);
        hysteresisZh << QStringLiteral("%1%").arg(i);
    }
    row("Area_OpenDelay", delays, {});
    row("Area_CloseDelay", delays, {});
    row("Area_Hysteresis", hysteresisEn, hysteresisZh);
    row("Area_DetectionSize", sizes, {});
    row("VehicleOptionMode", {"Type 0", "Type 1", "Type 2", "Type 3", "Type 4"},
        {"通道组0", "通道组1", "通道组2", "通道组3", "通道组4"});
    row("SimOptionMode", {"Type 0", "Type 1", "Type 2", "Type 3", "Type 4"},
        {"操作模式0", "操作模式1", "操作模式2", "操作模式3", "操作模式4"});
    // The temporary strings behind qPrintable() last until row() returns, and newRow() copies the
    // tag, so nothing dangles.
    for (int n = 1; n <= 3; ++n)
        row(qPrintable(QStringLiteral("MethodOut%1").arg(n)), {"Average", "Minimum"}, {"平均值", "最小值"});

    // Shared by the RS232 and RS485 rows, which therefore must offer the same choices in the same
    // order.
    const QStringList baud{"9600", "19200", "38400", "57600", "115200"};
    const QStringList verifyEn{"None", "Odd", "Even"}, verifyZh{"无校验", "奇校验", "偶校验"};
    const QStringList stopEn{"Stop 1Bit", "Stop 1.5Bit", "Stop 2Bit"};
    const QStringList stopZh{"停止位1Bit", "停止位1.5Bit", "停止位2Bit"};
    row("Para_ControlMode",
        {"IO Interface", "RS232 Interface", "RS485 Interface", "CAN Interface", "Modbus Interface"},
        {"IO接口控制", "RS232通信控制", "RS485通信控制", "CAN总线控制", "Modbus协议控制"});
    row("Para_RS232BaudRate", baud, {});
    row("Para_RS485BaudRate", baud, {});
    row("Para_RS232CommVerify", verifyEn, verifyZh);
    row("Para_RS485CommVerify", verifyEn, verifyZh);
    row("Para_RS232StopBit", stopEn, stopZh);
    row("Para_RS485StopBit", stopEn, stopZh);
    row("Para_CANBaudRate", {"125K", "250K", "500K", "1000K"}, {});
    row("Para_SensorOutputLogic", {"Active High", "Active Low"}, {"常闭方式", "常开方式"});
    row("Para_ScanfMotorSyncMode", {"Independent", "Master", "Slave"}, {"独立模式", "主机模式", "从机模式"});
    row("Para_ScanfMotorSyncAngle", {"0 deg", "90 deg", "180 deg", "270 deg"}, {"0度", "90度", "180度", "270度"});
    row("Para_SensorInstallDir", {"Forward Install", "Inverted Install"}, {"正向安装", "倒立安装"});
    row("SensorEtherMode", {"TCP Server", "UDP Mode"}, {"TCP服务器", "UDP模式"});
    row("SensorScanFerq", {"72KHz", "144KHz"}, {});
    row("SensorScanAngle", {"0.1 degree", "0.2 degree"}, {"0.1度", "0.2度"});
    row("ScanFilterLevel", {"Close", "Easy", "Middle", "Strict"}, {"关闭", "简单", "中等", "严格"});
}

// Compares the full list of entries, so a missing, additional or reordered one fails. The row ends
// in English, and init() restores Chinese for the next.
void TestMainWindow::comboItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, english);
    QFETCH(QStringList, chinese);
    // The MethodOut boxes of Out 2 and Out 3 need their pages.
    buildAllPages();
    auto *combo = w->window->findChild<QComboBox *>(name);
    QVERIFY(combo);
    // Reads the box again on each call, because the switch of language changes the entries between
    // the two comparisons.
    auto items = [combo] {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QCOMPARE(items(), chinese);
    w->window->applyTexts(Language::English);
    QCOMPARE(items(), english);
}

// Limits and start value for each numeric control. A spin box and its slider, such as
// SimSpeedSpinBox and SimSpeedSlider, appear with equal limits.
void TestMainWindow::rangesAndStartValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // A negative value column switches off the check of the start value. This marker works as long
    // as no control in the table is meant to start below zero; the limits are compared in either
    // case.
    const struct {
        const char *name;
        int minimum, maximum, value;
    } rows[] = {
        {"SteerMinDgree", -180, 180, 0},       {"SteerMaxDgree", -180, 180, 0},
        {"VehicleMinSpeed", -300, 300, 0},     {"VehicleMaxSpeed", -300, 300, 0},
        {"Para_RS485IDAddress", 1, 127, -1},   {"Para_CANIDAddress", 1, 127, -1},
        {"Para_ScanfMotorSpeed", 1200, 2400, -1}, {"Para_SensorZeroValue", 1000, 3000, -1},
        {"Para_SensorIPAddress1", 192, 223, 192}, {"Para_SensorIPAddress2", 0, 255, 168},
        {"Para_SensorIPAddress3", 0, 255, 1},  {"Para_SensorIPAddress4", 1, 254, 88},
        {"InputspinBox", 0, 63, 0},            {"OutputspinBox", 0, 7, 0},
        {"SimDgreeSpinBox", -180, 180, 0},     {"SimSpeedSpinBox", -300, 300, 0},
        {"SimDgreeSlider", -180, 180, 0},      {"SimSpeedSlider", -300, 300, 0},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.minimum << r.maximum << r.value;
}

void TestMainWindow::rangesAndStartValues()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // Spin boxes and sliders alike.
    const QObject *control = w->window->findChild<QWidget *>(name);
    QVERIFY(control);
    // QSpinBox and QSlider have no common base class with these getters, but both expose minimum,
    // maximum and value as properties, so reading by name avoids a branch per type.
    QCOMPARE(control->property("minimum").toInt(), minimum);
    QCOMPARE(control->property("maximum").toInt(), maximum);
    if (value >= 0)  // -1: the parameter dock fills the value from its record
        QCOMPARE(control->property("value").toInt(), value);
}

// Compares each menu and tool bar with a list of names from entries(). The match is exact, so a
// moved action or an additional separator fails. Submenus appear under their menu's name, which is
// why "New" and "Interfaces" stand among the actions.
void TestMainWindow::menusAndToolBarsInOrder()
{
    QCOMPARE(entries(ui()->menuBar), QStringList({"File", "Edit", "View", "Setting", "Connections",
                                                  "Display", "Language", "Help"}));
    QCOMPARE(entries(ui()->File), QStringList({"New", "Open", "OpenRecording", "Save", "SaveAs", "ExportReport", "-", "Quit"}));
    QCOMPARE(entries(ui()->New), QStringList({"Laser05", "Laser10", "Laser20", "Laser30", "Laser50"}));
    QCOMPARE(entries(ui()->Edit), QStringList({"Undo", "Redo", "-", "Copy", "Cut", "Paste", "-",
                                               "Delete", "DeleteAll", "-", "AppSettings"}));
    QCOMPARE(entries(ui()->View), QStringList({"ViewMode", "Distance", "Intensity", "DataTable"}));
    QCOMPARE(entries(ui()->ViewMode), QStringList({"Edition", "Monitoring", "SensorSetting", "IOSimulation"}));
    QCOMPARE(entries(ui()->Setting), QStringList({"SerialSetting", "EthnernetSetting", "VehicleSetting"}));
    QCOMPARE(entries(ui()->Connections),
             QStringList({"Interfaces", "-", "Connection", "DisConnection", "Reconnect", "AutoReconnect",
                          "RecordDrive", "-", "ReadAllSetting",
                          "WriteAllSetting", "CompareWithSensor", "-", "SoftReboot", "-", "SensorInformation"}));
    QCOMPARE(entries(ui()->Interfaces), QStringList({"SerialConnection", "EthernetConnection"}));
    QCOMPARE(entries(ui()->Display), QStringList({"DispGraph", "DispCloud", "DispLine"}));
    QCOMPARE(entries(ui()->Language), QStringList({"Chinese", "English"}));
    QCOMPARE(entries(ui()->Help), QStringList({"About", "Manual"}));

    // "NewButton" is a widget placed in the bar, not a named action; entries() finds it through
    // widgetForAction().
    QCOMPARE(entries(ui()->FileToolBar), QStringList({"NewButton", "Open", "Save", "SaveAs"}));
    QCOMPARE(entries(ui()->EditToolBar), QStringList({"Undo", "Redo"}));
    QCOMPARE(entries(ui()->ViewToolBar), QStringList({"Distance", "Intensity", "Monitoring", "Edition",
                                                      "DataTable", "SensorSetting", "IOSimulation"}));
    QCOMPARE(entries(ui()->ConnectToolBar),
             QStringList({"EthnernetSetting", "SerialSetting", "Connection", "DisConnection", "RecordDrive",
                          "ReadAllSetting", "WriteAllSetting", "SoftReboot", "SensorInformation"}));
    QCOMPARE(entries(ui()->HelpToolBar), QStringList({"About", "Manual"}));
    QCOMPARE(entries(ui()->ConnTypeToolBar), QStringList({"EthernetConnection", "SerialConnection"}));
    QCOMPARE(entries(ui()->DispToolBar), QStringList({"DispGraph", "DispCloud", "DispLine"}));
    // Limited to direct children, because the tool bars inside the edit and sensor docks are
    // descendants of the window as well but do not lie in one of its tool bar areas.
    for (QToolBar *bar : w->window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(w->window->toolBarArea(bar), Qt::TopToolBarArea);

    auto *newButton = w->window->findChild<QToolButton *>(QStringLiteral("NewButton"));
    QVERIFY(newButton);
    QCOMPARE(newButton->menu(), ui()->New);
    // With this mode the arrow opens the New menu while the rest of the button stays an ordinary
    // button.
    QCOMPARE(newButton->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(newButton->iconSize(), QSize(24, 24));

    // The bar in the edit dock is looked up by type, starting from the dock's contents, and so
    // needs no object name.
    auto *editionBar = ui()->AreaListContents->findChild<QToolBar *>();
    QVERIFY(editionBar);
    // indexOf() gives -1 for a widget outside the layout; a bar that merely has the right parent
    // would not pass.
    QVERIFY(ui()->EditionMenuLayout->indexOf(editionBar) >= 0);
    QCOMPARE(entries(editionBar), QStringList({"Copy", "Cut", "Paste", "Delete", "DeleteAll"}));
    auto *sensorBar = ui()->SensorSettingContents->findChild<QToolBar *>();
    QVERIFY(sensorBar);
    QVERIFY(ui()->SensorMenuLayout->indexOf(sensorBar) >= 0);
    QCOMPARE(entries(sensorBar), QStringList({"ReadAllSetting", "WriteAllSetting"}));
}

// Describes the window directly after construction, without showing it or triggering anything.
// Other tests build on these facts, for example on IOSimulation being disabled and the edit dock
// being open.
void TestMainWindow::initialState()
{
    QCOMPARE(w->window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(w->window->windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(w->window->size(), QSize(1203, 752));

    // IOSimulation belongs to the disabled actions, so the tests that open its dock through the
    // action first enable it by hand.
    for (QAction *a : {ui()->ReadAllSetting, ui()->WriteAllSetting, ui()->DisConnection,
                       ui()->SoftReboot, ui()->SensorInformation, ui()->IOSimulation})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(ui()->Connection->isEnabled());
    for (QAction *a : {ui()->Edition, ui()->SensorSetting, ui()->DataTable, ui()->Distance, ui()->Intensity})
        QVERIFY2(a->isChecked(), qPrintable(a->objectName()));
    // The display action in use is the checkable one, here DispGraph; the other two are not
    // checkable at all, as the actionProperties rows expect too.
    for (QAction *a : {ui()->DispCloud, ui()->DispLine})
        QVERIFY2(!a->isCheckable(), qPrintable(a->objectName()));
    QVERIFY(ui()->DispGraph->isChecked());

    // isHidden() and not isVisible(): in a window that has not been shown each child counts as
    // invisible, whereas isHidden() tells whether the dock itself was hidden.
    QVERIFY(!ui()->EditionControlDock->isHidden());
    QVERIFY(!ui()->SensorSettingDock->isHidden());
    QVERIFY(!ui()->DataTableDock->isHidden());
    QVERIFY(ui()->IOSimulationDock->isHidden());
    QCOMPARE(w->window->dockWidgetArea(ui()->EditionControlDock), Qt::LeftDockWidgetArea);
    for (QDockWidget *dock : {ui()->DataTableDock, ui()->SensorSettingDock, ui()->IOSimulationDock})
        QCOMPARE(w->window->dockWidgetArea(dock), Qt::RightDockWidgetArea);

    QVERIFY(!ui()->ArealineText->isEnabled());
    QVERIFY(!ui()->RegionsLineText->isEnabled());
    QCOMPARE(ui()->ArealineText->alignment(), Qt::AlignCenter);
    // Asking for the pages has them built, so the loop over the tab widgets below also meets those
    // inside Out 2 and Out 3.
    for (QPushButton *teach : {w->page(0)->ButtonTeach, w->page(1)->ButtonTeach, w->page(2)->ButtonTeach})
        QVERIFY(!teach->isEnabled());
    for (QTabWidget *tab : w->window->findChildren<QTabWidget *>())
        QVERIFY2(tab->currentIndex() == 0, qPrintable(tab->objectName()));
    for (QGroupBox *box : {ui()->InportGrouptBox, ui()->OutportGrouptBox, ui()->FaultGroupBox,
                           ui()->CaseSimulationBox}) {
        // A checkable group box disables its contents while unchecked, so the simulation fields
        // start out disabled.
        QVERIFY(box->isCheckable());
        QVERIFY(!box->isChecked());
    }
    QCOMPARE(ui()->InputlcdNum->intValue(), 0);
    QVERIFY(!w->window->monitoring());
    QCOMPARE(w->window->deviceType().type(), 0);
}

void TestMainWindow::zoomSliderForDeviceTypeZero()
{
    QCOMPARE(ui()->ZoomSlider->minimum(), 70);
    QCOMPARE(ui()->ZoomSlider->maximum(), 350);
    QCOMPARE(ui()->ZoomSlider->value(), 70);
    QCOMPARE(ui()->ZoomSlider->tickPosition(), QSlider::TicksBelow);
    QVERIFY(ui()->ZoomIn->autoRepeat());
    QVERIFY(ui()->ZoomOut->autoRepeat());
}

// Walks through the loop between slider, view and buttons in both directions. The steps depend on
// each other: each expected level follows from the one before.
void TestMainWindow::zoomControlsFollowEachOther()
{
    ViewWindow *view = ui()->graphicsView;
    // The signal is overloaded, so qOverload names the version with a double. The spy has to exist
    // before the slider moves, or the first change would be missed.
    QSignalSpy scales(view, qOverload<double>(&ViewWindow::ChangeSetupMatrix));

    // The slider sets the view's scale: 50 levels double it, level 250 is one pixel per mm.
    ui()->ZoomSlider->setValue(200);
    // One move of the slider gives one scale change: 2^((200 - 250) / 50) = 0.5. A second entry
    // would mean that the view's answer to the slider had set the scale again.
    QCOMPARE(scales.size(), 1);
    QCOMPARE(scales.last().at(0).toDouble(), 0.5);
    QCOMPARE(view->transform().m11(), 0.5);

    // The buttons step the view, and the view moves the slider with it.
    ui()->ZoomIn->click();
    // One click is one level: 200 goes up to 201, and the two clicks below lead down to 199, past
    // the starting level, so a step in either direction is seen.
    QCOMPARE(ui()->ZoomSlider->value(), 201);
    ui()->ZoomOut->click();
    ui()->ZoomOut->click();
    QCOMPARE(ui()->ZoomSlider->value(), 199);
    // Level 199 is 2^(-51/50), about 0.493. The scale is computed from the level and so carries no
    // rounding from the clicks before.
    QCOMPARE(view->transform().m11(), std::pow(2.0, (199 - 250) / 50.0));

    // At the top the view stays at 350 and the slider with it.
    ui()->ZoomSlider->setValue(350);
    ui()->ZoomIn->click();
    QCOMPARE(ui()->ZoomSlider->value(), 350);
    // 2^((350 - 250) / 50) = 4. Checking the view as well as the slider shows that the click at
    // the top did not push the scale beyond the slider's range.
    QCOMPARE(view->transform().m11(), 4.0);

    // The cursor read-out reaches the status bar.
    emit view->CurrentCoordSignal(QPoint(-1000, 0));
    QCOMPARE(w->window->statusText()->text(),
             QStringLiteral("X: -1000 [mm], Y: 0 [mm] | R: 1000 [mm], Th: 180 [deg]"));
}

// Scene points and the text expected for them. The scene's y axis points down and the read-out's
// up, so Y changes sign: (3, 4) reads X 3 and Y -4, with R = sqrt(9 + 16) = 5 and Th = atan2(-4,
// 3) = -53.1301 degrees.
void TestMainWindow::coordinateReadout_data()
{
    QTest::addColumn<QPoint>("scene");
    QTest::addColumn<QString>("text");
    QTest::newRow("ahead") << QPoint(0, -1000)
                           << "X: 0 [mm], Y: 1000 [mm] | R: 1000 [mm], Th: 90 [deg]";
    QTest::newRow("left") << QPoint(-1000, 0)
                          << "X: -1000 [mm], Y: 0 [mm] | R: 1000 [mm], Th: 180 [deg]";
    QTest::newRow("behind") << QPoint(0, 1000)
                            << "X: 0 [mm], Y: -1000 [mm] | R: 1000 [mm], Th: -90 [deg]";
    QTest::newRow("diagonal") << QPoint(1000, -1000)
                              << "X: 1000 [mm], Y: 1000 [mm] | R: 1414.21 [mm], Th: 45 [deg]";
    // No direction is defined at the origin; the expected angle is 0.
    QTest::newRow("origin") << QPoint(0, 0) << "X: 0 [mm], Y: 0 [mm] | R: 0 [mm], Th: 0 [deg]";
    // Behind and to the left lies past 225 degrees, in the blind quarter.
    QTest::newRow("blind quarter") << QPoint(-100, 1)
                                   << "X: -100 [mm], Y: -1 [mm] | R: 100.005 [mm], Th: 180.573 [deg]";
    QTest::newRow("right rear") << QPoint(3, 4) << "X: 3 [mm], Y: -4 [mm] | R: 5 [mm], Th: -53.1301 [deg]";
}

// Tests the free function by itself; the path from the view's signal to the status bar is covered
// by zoomControlsFollowEachOther.
void TestMainWindow::coordinateReadout()
{
    QFETCH(QPoint, scene);
    QFETCH(QString, text);
    QCOMPARE(fieldsmith::coordinateReadout(scene), text);
}

// Calls the window's slot directly. The second point differs from the first, so text left over
// from the first call cannot satisfy the second comparison.
void TestMainWindow::statusBarShowsReadout()
{
    w->window->BarDisplayCoord(QPoint(1000, -1000));
    QCOMPARE(w->window->statusText()->text(),
             QStringLiteral("X: 1000 [mm], Y: 1000 [mm] | R: 1414.21 [mm], Th: 45 [deg]"));
    // The read-out is the same in both languages.
    w->window->applyTexts(Language::English);
    w->window->BarDisplayCoord(QPoint(0, -1000));
    QCOMPARE(w->window->statusText()->text(),
             QStringLiteral("X: 0 [mm], Y: 1000 [mm] | R: 1000 [mm], Th: 90 [deg]"));
}

namespace {
// One number for either kind of field: the current index of a combo box or the value of a spin
// box. The field must be one of the two, as the second cast is not checked.
int fieldValue(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentIndex();
    return qobject_cast<QSpinBox *>(field)->value();
}

// Sends one wheel notch downwards, -120 in angle delta, to the centre of the field. Downwards
// scrolls a dock towards its end, lowers a spin box and moves a combo box to its next entry.
void turnWheel(QWidget *field)
{
    const QPointF at(field->width() / 2, field->height() / 2);
    QWheelEvent ev(at, field->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // As from the mouse: only such a wheel event travels on to the parents (sendEvent would
    // make it synthetic again).
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(field, &ev);
}
} // namespace

// One field from each place where the wheel matters. The test body chooses its preparation from
// the name: "Para_" for the scrollable sensor dock, "Out3" for the third output page and
// "SteerMinDgree" for the CaseChannel tab. A new row has to fit one of these cases or the
// Parameters tab.
void TestMainWindow::wheelOverUnfocusedFieldScrollsTheDock_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("sensor dock combo") << "Para_SensorOutputLogic";
    QTest::newRow("sensor dock spin box") << "Para_CANIDAddress";
    QTest::newRow("area parameter") << "Area_OpenDelay";
    QTest::newRow("case channel") << "SteerMinDgree";
    QTest::newRow("IO simulation") << "InputspinBox";
    QTest::newRow("teaching page of a page built later") << "DistanceOffsetOut3";
}

// Scrolling a dock past a field changes nothing; the focused field still takes the wheel.
void TestMainWindow::wheelOverUnfocusedFieldScrollsTheDock()
{
    QFETCH(QString, field);
    buildAllPages();
    auto *widget = w->window->findChild<QWidget *>(field);
    QVERIFY(widget);
    // The field can take focus only while it is visible, so its output tab and the teaching tab
    // within the page are both brought to the front.
    if (field.endsWith("Out3")) {
        ui()->AreaEditTab->setCurrentIndex(2);
        w->page(2)->TableCoordinates->setCurrentWidget(w->page(2)->Teaching);
    }
    // Shown directly, since the IOSimulation action is disabled at the start and triggering it
    // would do nothing.
    ui()->IOSimulationDock->show();
    ui()->InportGrouptBox->setChecked(true);  // its fields are disabled while it is unchecked
    ui()->ParametersEditTab->setCurrentWidget(field == "SteerMinDgree" ? ui()->CaseChannel : ui()->Parameters);
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    // At its minimum a spin box would ignore the downward notch, and the final check would fail
    // although the field had received the wheel. Para_CANIDAddress with 1 to 127 is put at 64.
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue((spin->minimum() + spin->maximum()) / 2);  // room to move either way
    // StrongFocus takes focus by Tab and click but not by the wheel. With WheelFocus, turning the
    // wheel over a field would focus it, and the field would then accept the notch.
    QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);

    // A dock short enough to scroll: the wheel over a field goes to its scroll area.
    QScrollBar *scroll = ui()->SensorScrollArea->verticalScrollBar();
    if (field.startsWith("Para_")) {
        // A height of 120 pixels makes the contents taller than the view, so there is something to
        // scroll. The field is then brought into view and the events processed, so that the scroll
        // bar has its new range before it is read.
        ui()->SensorScrollArea->setFixedHeight(120);
        ui()->SensorScrollArea->ensureWidgetVisible(widget);
        QCoreApplication::processEvents();
        // Leaves room below the current position; at the end of the range the downward notch could
        // not move the bar.
        QVERIFY(scroll->maximum() > scroll->value());
    }
    // Showing the window may have given focus to some field, possibly the one under test, and the
    // first half needs it unfocused.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Both values are read after the layout and focus changes above, so a difference later on
    // comes from the wheel.
    const int scrolled = scroll->value();
    const int before = fieldValue(widget);
    turnWheel(widget);
    QCOMPARE(fieldValue(widget), before);
    QVERIFY(!widget->hasFocus());
    // Checked for the sensor dock alone, because scroll is that dock's bar and the other fields
    // lie elsewhere.
    if (field.startsWith("Para_"))
        QVERIFY(scroll->value() > scrolled);

    // A widget receives keyboard focus only in the active window, and activation may take a
    // moment, hence the retrying check below.
    QApplication::setActiveWindow(w->window.get());
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    turnWheel(widget);
    // The counterpart to the check above: the same event now changes the value, so the field was
    // not simply deaf to the wheel.
    QVERIFY(fieldValue(widget) != before);
}

// Out 1's page is built with the window, Out 2's and Out 3's once it has painted; a tab shown
// before that has its page at once, on show with it.
void TestMainWindow::outputPagesBuiltAfterTheFirstPaint()
{
    // Neither buildAllPages() nor w->page() may be called before these checks, as both would build
    // the pages whose absence is tested.
    QVERIFY(w->window->findChild<QTableWidget *>("CoordTableWidgetOut1"));
    QVERIFY(ui()->PageOut2->findChildren<QWidget *>().isEmpty());
    QVERIFY(ui()->PageOut3->findChildren<QWidget *>().isEmpty());

    w->window->show();
    // Switches the tab straight after show() without returning to the event loop, so Out 3 is
    // asked for ahead of the deferred building. PageOut2 being still empty a few lines below
    // confirms that the deferred step has not run.
    ui()->AreaEditTab->setCurrentIndex(2);
    auto *table = w->window->findChild<QTableWidget *>("CoordTableWidgetOut3");
    QVERIFY(table);
    // isVisible() is meaningful here because the window itself is shown; it proves that the page
    // was laid out with its tab and not merely created.
    QVERIFY(table->isVisible());
    QVERIFY(ui()->PageOut2->findChildren<QWidget *>().isEmpty());

    // Built in the language of the moment, with the coordinate tables' headers and the teaching
    // controller's progress row in place.
    ui()->English->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    // Retried, since building waits for the paint and may follow some time after the window is
    // exposed.
    QTRY_VERIFY(w->window->findChild<QTableWidget *>("CoordTableWidgetOut2"));
    QCOMPARE(w->window->findChild<QPushButton *>("ButtonTeachOut2")->text(), QStringLiteral("Start Teach"));
    QCOMPARE(w->page(1)->CoordTableWidget->horizontalHeaderItem(1)->text(), QStringLiteral("X [mm]"));
    QCOMPARE(w->page(1)->PolarTableWidge->horizontalHeaderItem(2)->text(), QStringLiteral("Th [deg]"));
    // Index 1 is Out 2, counted from 0 as in page().
    QVERIFY(w->window->teach()->progressBar(1));
    // A page built late must also follow later switches, like those present from the start.
    ui()->Chinese->trigger();
    QCOMPARE(w->window->findChild<QPushButton *>("ButtonTeachOut2")->text(), QStringLiteral("开始自学习"));
}

// Checks that each view action and its dock stay in step in both directions: the action moves the
// dock, and closing the dock resets the action. The window is not shown, so the state is read with
// isHidden().
void TestMainWindow::dockToggles()
{
    // Pairs an action with the dock it controls, so that both loops can run the same steps for
    // each pair.
    struct Toggle {
        QAction *action;
        QDockWidget *dock;
    };
    for (const Toggle &t : {Toggle{ui()->Edition, ui()->EditionControlDock},
                            Toggle{ui()->SensorSetting, ui()->SensorSettingDock},
                            Toggle{ui()->DataTable, ui()->DataTableDock}}) {
        // The actions start out checked and the docks open, see initialState, so the first trigger
        // hides and the second shows.
        t.action->trigger();  // checked -> unchecked
        QVERIFY2(t.dock->isHidden(), qPrintable(t.dock->objectName()));
        // Only hiding the edit dock enters monitoring mode.
        QCOMPARE(w->window->monitoring(), t.dock == ui()->EditionControlDock);
        t.action->trigger();
        QVERIFY2(!t.dock->isHidden(), qPrintable(t.dock->objectName()));
        QVERIFY(!w->window->monitoring());
    }

    // Triggering a disabled action has no effect, and this one is disabled in a new window.
    ui()->IOSimulation->setEnabled(true);
    ui()->IOSimulation->trigger();
    QVERIFY(!ui()->IOSimulationDock->isHidden());

    // Closing a dock with its own button unchecks its action, so one click shows it again.
    for (const Toggle &t : {Toggle{ui()->Edition, ui()->EditionControlDock},
                            Toggle{ui()->DataTable, ui()->DataTableDock}}) {
        t.dock->close();
        QVERIFY2(t.dock->isHidden(), qPrintable(t.dock->objectName()));
        QVERIFY2(!t.action->isChecked(), qPrintable(t.action->objectName()));
        // Closing the edit dock by its own button must have the same effect on monitoring as the
        // action had above.
        QCOMPARE(w->window->monitoring(), t.dock == ui()->EditionControlDock);
        // Works as a single step only because the action was unchecked by the close; had it stayed
        // checked, this trigger would uncheck it and the dock would remain hidden.
        t.action->trigger();
        QVERIFY2(!t.dock->isHidden(), qPrintable(t.dock->objectName()));
        QVERIFY2(t.action->isChecked(), qPrintable(t.action->objectName()));
    }
}

// Switches the simulations on, closes the dock and expects the model's four flags, the group boxes
// and the action to be off again.
void TestMainWindow::ioSimulationDockCloseEndsSimulation()
{
    ui()->IOSimulation->setEnabled(true);
    ui()->IOSimulation->trigger();
    // Clicked as the user does (Space on the box's check box), so the simulation is switched on.
    for (QGroupBox *box : {ui()->OutportGrouptBox, ui()->FaultGroupBox, ui()->CaseSimulationBox})
        QTest::keyClick(box, Qt::Key_Space);
    // A reference into the fixture's records, so the checks before and after the close read the
    // live flags and not a copy.
    const AreaModel &model = w->records->areaModel;
    QVERIFY(model.simOutputOn && model.simFaultOn && model.simCaseOn);
    // setChecked() emits toggled() but not clicked(), unlike the key press used for the other
    // three boxes. For this box the test asserts nothing about the model beforehand; after the
    // close both its flag and its check mark must be off.
    ui()->InportGrouptBox->setChecked(true);
    ui()->IOSimulationDock->close();  // its title-bar button: the same as the action
    QVERIFY(!model.simInputOn && !model.simOutputOn && !model.simFaultOn && !model.simCaseOn);
    QVERIFY(ui()->IOSimulationDock->isHidden());
    QVERIFY(!ui()->IOSimulation->isChecked());
    for (QGroupBox *box : {ui()->InportGrouptBox, ui()->OutportGrouptBox, ui()->FaultGroupBox,
                           ui()->CaseSimulationBox})
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
}

// Destroys the window alone, keeping the fixture and its records, and expects the objects the
// window made to go with it.
void TestMainWindow::teardownFreesWhatTheWindowMade()
{
    AreaEditingController *editing = w->window->areaEditing();
    // QPointer turns null when its object is destroyed, so the list can be examined after the
    // window is gone. The pointers have to be taken now, while the accessors can still be called.
    const QList<QPointer<QObject>> made{ui()->graphicsView->scene(), editing, editing->optionScene(),
                                        editing->areaTable(), editing->coordTable(), editing->editControl(),
                                        &w->window->deviceType()};
    // Each pointer must be set at first; one that was null from the beginning would pass the
    // second loop without proving anything.
    for (const QPointer<QObject> &object : made)
        QVERIFY(object);
    w->window.reset();
    for (const QPointer<QObject> &object : made)
        QVERIFY(!object);
    // The records are the owner's and outlive the window.
    QCOMPARE(w->records->areaModel.groups.size(), int(AreaModel::GroupCount));
}

// Follows the two dialogs from construction through a language switch and their menu actions to
// their destruction with the window.
void TestMainWindow::aboutAndSerialSettingsFromTheirActions()
{
    // QPointer again, because the end of the test has to see whether the dialogs were deleted.
    QPointer<About> about = w->window->aboutDialog();
    QPointer<SettingsDialog> serial = w->window->serialSettings();
    QVERIFY(about && serial);
    // Windows of their own: no object of theirs is found among the main window's by name.
    QVERIFY(!about->parent() && !serial->parent());
    QCOMPARE(about->windowTitle(), QStringLiteral("关于"));
    QCOMPARE(serial->windowTitle(), QStringLiteral("串口设置"));
    w->window->applyTexts(Language::English);
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(serial->windowTitle(), QStringLiteral("Serial Setting"));

    QVERIFY(!about->isVisible());
    ui()->About->trigger();
    QVERIFY(about->isVisible());
    about->close();

    // Showing the serial settings refills the port list, so a path typed and left is replaced.
    auto *ports = serial->findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
    QVERIFY(ports);
    ports->setEditText(QStringLiteral("/nonexistent/tty"));
    ui()->SerialSetting->trigger();
    QVERIFY(serial->isVisible());
    // Says nothing about which port is listed, or whether there is one at all, so the test does
    // not depend on the machine's serial ports.
    QVERIFY(ports->currentText() != QStringLiteral("/nonexistent/tty"));
    serial->hide();

    w->window.reset();
    QVERIFY(!about);
    QVERIFY(!serial);
}

// Edit > App Settings opens the program's settings, in the window's language; OK applies them,
// Cancel leaves everything as it was.
void TestMainWindow::appSettingsApplyLanguageAndDisplay()
{
    // Opens the same dialog twice, leaving it by Cancel and then by OK with the same choices, so
    // the difference in outcome is due to the button alone.
    ui()->AppSettings->trigger();
    // The pointer is used for the second opening as well, so the dialog object is expected to live
    // on after it is closed.
    fieldsmith::AppSettingsDialog *dialog = w->window->appSettings();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("应用设置"));
    QCOMPARE(dialog->language(), Language::Chinese);
    // Style 0 is the graph, the action initialState finds checked; style 1 is the cloud, as the
    // check of DispCloud at the end shows.
    QCOMPARE(dialog->displayStyle(), 0);

    // Chosen by its text, so the order of the languages in the box does not matter. The entry must
    // read "English" while the dialog is in Chinese too.
    dialog->languageBox()->setCurrentIndex(dialog->languageBox()->findText(QStringLiteral("English")));
    dialog->displayBox()->setCurrentIndex(1);
    dialog->reject();
    // Both the window's language and the display mode in the records are checked, since the dialog
    // changes them in different places.
    QCOMPARE(w->window->currentDisplayLanguage(), Language::Chinese);
    QCOMPARE(w->records->scanBuffers.DisplayMode, 0);

    ui()->AppSettings->trigger();
    QCOMPARE(dialog->language(), Language::Chinese);  // what is in force, not what was left
    dialog->languageBox()->setCurrentIndex(dialog->languageBox()->findText(QStringLiteral("English")));
    dialog->displayBox()->setCurrentIndex(1);
    dialog->accept();
    QCOMPARE(w->window->currentDisplayLanguage(), Language::English);
    // The accepted language has to reach the menus and the dialog's own title, not just the stored
    // value.
    QCOMPARE(ui()->File->title(), QStringLiteral("File"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("App Settings"));
    QCOMPARE(w->records->scanBuffers.DisplayMode, 1);
    QVERIFY(ui()->DispCloud->isChecked());
    // Returns to the graph. The style is read from the preferences when a window is built, and
    // actionProperties and initialState expect the graph there.
    w->window->OpenDispGraphSlot();
}

// The class with Q_OBJECT is defined in a source file and not in a header, so moc's output has to
// be included after it; without that include its meta-object and slots would be undefined when
// linking.
FIELDSMITH_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
