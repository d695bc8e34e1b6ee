// The one road by which a whole design enters the window: its steps in their order for every
// source, a project opened from the start dialog as the user opens it, and the same file from the
// same sensor whether the window or the command line reads it.
#include "area_editing_controller.h"
#include "connection_controller.h"
#include "create.h"
#include "design_entry.h"
#include "design_file_field.h"
#include "area_table.h"
#include "device_type_setting.h"
#include "loopback_emulator.h"
#include "option_scene.h"
#include "paint_out.h"
#include "project_file.h"
#include "project_file_controller.h"
#include "test_main.h"
#include "window_fixture.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
constexpr int kWait = 10000;

// A type 1 design: group 0 with a four-vertex Out 1 and an Out 2 Straight, group 7 with an Arc.
Design sample()
{
    Design d;
    d.deviceType = 1;
    d.parameters.CANIDAddress = 42;
    AreaGroup &g = d.groups[0];
    g.detectionSize = 1;
    g.out1Shape = Polygon;
    g.out1Points = {QPoint(-800, 300), QPoint(-400, 1500), QPoint(400, 1500), QPoint(800, 300)};
    g.out2Shape = Straight;
    g.out2Points = {QPoint(0, 400)};
    d.groups[7].out1Shape = Arc;
    d.groups[7].out1Points = {QPoint(1000, 0), QPoint(0, 1000)};
    return d;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDesignEntry : public QObject {
    Q_OBJECT
private slots:
    void stepsInTheirOrder_data();
    void stepsInTheirOrder();
    void projectOpenedFromTheStartDialog();
    void windowAndCommandLineSaveTheSameFile();
    void pagesBuiltLaterShowTheDesign();
    void openAnotherThenUndo();
    void readFromTheSensorThenSave();
};

// Everything a page shows of the design: each table's cells, and each shape button's check and
// enabled state.
QString pageState(const Ui::OutputPage &page)
{
    QStringList cells;
    for (const QTableWidget *table : {page.CoordTableWidget, page.PolarTableWidge}) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("-"));
        cells << QStringLiteral("|");
    }
    for (const QToolButton *button : {page.ButtonPolygon, page.ButtonArc, page.ButtonRectangle, page.ButtonStraight,
                                      page.ButtonFan, page.ButtonRatio})
        cells << QStringLiteral("%1%2").arg(button->isChecked()).arg(button->isEnabled());
    return cells.join(QLatin1Char(' '));
}

void TestDesignEntry::stepsInTheirOrder_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("deviceTypeStep");
    QTest::addColumn<bool>("historyStep");  // one Undo brings back the whole design before
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("fileField");
    // The window starts with model 0, nothing unsaved, no file.
    QTest::newRow("new, same model") << int(DesignSource::New) << 0 << true << true << "" << "Untitled";
    QTest::newRow("file, another model") << int(DesignSource::File) << 1 << true << true << "d.RQ10" << "d.RQ10";
    QTest::newRow("file, same model") << int(DesignSource::File) << 0 << false << true << "d.RQ05" << "d.RQ05";
    QTest::newRow("sensor") << int(DesignSource::Sensor) << 0 << false << true << "" << "tcp://127.0.0.1:8080 (read ";
    QTest::newRow("generated") << int(DesignSource::Generated) << 0 << false << true << "" << "Untitled *";
    QTest::newRow("restore") << int(DesignSource::Restore) << 0 << false << false << "" << "Untitled *";
}

void TestDesignEntry::stepsInTheirOrder()
{
    QFETCH(int, source);
    QFETCH(int, deviceType);
    QFETCH(bool, deviceTypeStep);
    QFETCH(bool, historyStep);
    QFETCH(QString, filePath);
    QFETCH(QString, fileField);
    WindowFixture w;
    MainWindow &window = *w.window;
    window.applyTexts(Language::English);
    QStringList steps;
    window.designEntry().setStepTrace([&steps](const QString &step) { steps << step; });
    const Design before = window.designEntry().current();

    Design design = sample();
    design.deviceType = deviceType;
    const QString name = DesignSource(source) == DesignSource::Sensor ? QStringLiteral("tcp://127.0.0.1:8080") : filePath;
    window.designEntry().replace(design, DesignSource(source), name);

    QStringList expected;
    if (deviceTypeStep)
        expected << "device type";
    expected << "records"
             << "AREA_TABLE::AreaTableWidgetAllDisplay"
             << "COORD_TABLE::CoordTableWidgeUpdate"
             << "EDIT_CONTROL::EditControlUpdateEditData"
             << "OPTION_SCENE::UpdataPaintOutline"
             << "OPTION_SCENE::CoordTableUpdatePointItem"
             << "SENSOR_SETTING::UpdateParametersToDock"
             << "undo histories"
             << "fingerprint"
             << "file indicator";
    QCOMPARE(steps, expected);

    // What each step is for shows in the window.
    QCOMPARE(window.deviceType().type(), deviceType);
    QCOMPARE(w.records->areaModel.groups[0].out1Points, design.groups[0].out1Points);
    QCOMPARE(w.page(0)->CoordTableWidget->rowCount(), 5);  // four vertices and the append row
    QCOMPARE(window.areaEditing()->optionScene()->handles().size(), 5);  // and the centre handle
    QCOMPARE(w.form()->Para_CANIDAddress->value(), 42);
    QCOMPARE(window.windowFilePath(), filePath);
    QVERIFY2(window.fileField()->text().startsWith(fileField), qPrintable(window.fileField()->text()));
    // The model's own mark says what the window's one answer says.
    QCOMPARE(w.records->areaModel.modified, window.designEntry().unsaved());

    // Undo from any group: the whole design before, device type and parameters included; Redo
    // the whole replacement.
    w.records->areaModel.currentGroup = 9;
    w.form()->Undo->trigger();
    if (historyStep) {
        QCOMPARE(window.designEntry().current(), before);
        QCOMPARE(window.deviceType().type(), 0);
        QCOMPARE(window.fileField()->text(), QStringLiteral("Untitled"));
        w.form()->Redo->trigger();
        QCOMPARE(w.records->areaModel.groups, design.groups);
        QCOMPARE(w.records->sensorParameters.CANIDAddress, 42);
        QCOMPARE(window.deviceType().type(), deviceType);
    } else {
        QCOMPARE(w.records->areaModel.groups, design.groups);
    }
}

// Opened from the start dialog, as a user starts a day's work: the loaded polygon has its handles,
// the edited output is drawn on top, and dragging the centre handle adds a vertex to the four.
void TestDesignEntry::projectOpenedFromTheStartDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("line4.RQ10");
    writeFile(path, projectFileBytes(sample()));

    WindowFixture w;
    MainWindow &window = *w.window;
    window.resize(1203, 752);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    w.prompts.fileNames.enqueue(path);
    emit window.startDialog()->OpenProjectSignal();

    QCOMPARE(window.deviceType().type(), 1);
    OPTION_SCENE *scene = window.areaEditing()->optionScene();
    QList<QPointF> handles;
    for (QGraphicsItem *h : scene->handles())
        handles << h->pos();
    QCOMPARE(handles, (QList<QPointF>{{-800, -300}, {-400, -1500}, {400, -1500}, {800, -300}, {0, 0}}));
    // Out 1 is edited: it is drawn over Out 2 and Out 3.
    QVERIFY(scene->paintOut1()->zValue() > scene->paintOut2()->zValue());
    QVERIFY(scene->paintOut2()->zValue() > scene->paintOut3()->zValue());

    ViewWindow *view = w.form()->graphicsView;
    view->centerOn(0, -1000);
    const QPoint from = view->mapFromScene(QPointF(0, 0));
    const QPoint to = view->mapFromScene(QPointF(0, -2500));
    QVERIFY(view->viewport()->rect().contains(from) && view->viewport()->rect().contains(to));
    auto mouse = [view](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent ev(type, pos, view->viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &ev);
    };
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    const QVector<QPoint> &points = w.records->areaModel.groups[0].out1Points;
    QCOMPARE(points.size(), 5);
    QCOMPARE(points.mid(0, 4), sample().groups[0].out1Points);
    QVERIFY(qAbs(points[4].x()) < 30 && qAbs(points[4].y() - 2500) < 30);
}

// The sensor holds words the parameter dock cannot show (a scan frequency and a filter level past
// their items, a baud rate index past its list): the file is the same from either road.
void TestDesignEntry::windowAndCommandLineSaveTheSameFile()
{
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    auto &words = emulator->core().state().parameters;
    words[1] = 9;        // RS232 baud rate: five items
    words[17] = 0xFFFF;  // scan frequency: two items
    words[19] = 7;       // filter level: four items

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fromWindow = dir.filePath("window.RQ05");
    const QString fromCli = dir.filePath("cli.RQ05");
    {
        WindowFixture w;
        ConnectionController *connection = w.window->connection();
        QVERIFY(w.connectEthernet(emulator->tcpPort(), QStringLiteral("MODE: TCP"), kWait));
        QTRY_VERIFY_WITH_TIMEOUT(!connection->busy() && w.records->areaModel.groups[0] == emulator->core().state().decodedGroup(0),
                                 kWait);
        w.prompts.fileNames.enqueue(fromWindow);
        QVERIFY(w.window->projectFiles()->save());
        w.form()->DisConnection->trigger();
    }

    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess cli;
    cli.start(QStringLiteral(FIELDSMITH_CLI_PATH),
              {QStringLiteral("read"), QStringLiteral("--sensor"),
               QStringLiteral("tcp://127.0.0.1:%1").arg(emulator->tcpPort()), QStringLiteral("--model"),
               QStringLiteral("0"), QStringLiteral("-o"), fromCli});
    QTRY_VERIFY_WITH_TIMEOUT(cli.state() == QProcess::NotRunning, kWait);
    QCOMPARE(cli.exitCode(), 0);

    const QByteArray windowBytes = readFile(fromWindow);
    QVERIFY(!windowBytes.isEmpty());
    QCOMPARE(readFile(fromCli), windowBytes);
    // The dock's own reading of the words it cannot show: 0, as it shows them.
    const QList<QByteArray> lines = windowBytes.split('\n');
    QCOMPARE(lines[1].trimmed(), QByteArray("SensorSetting"));
    QCOMPARE(lines[2 + 17].trimmed(), QByteArray("0"));
    QCOMPARE(lines[2 + 19].trimmed(), QByteArray("0"));
    QCOMPARE(lines[2 + 1].trimmed(), QByteArray("9"));
}

// Out 2's and Out 3's pages are built once the window has painted. A design and a group chosen
// before that show in them as in pages built with the window, and the late pages edit the design.
void TestDesignEntry::pagesBuiltLaterShowTheDesign()
{
    Design design = sample();
    design.groups[7].out2Shape = Fan;
    design.groups[7].out2Points = {QPoint(0, 900)};
    design.groups[7].out3Shape = Rectangle;
    design.groups[7].out3Points = {QPoint(300, 300), QPoint(300, 900), QPoint(-300, 900), QPoint(-300, 300)};
    const auto openAndChooseGroup7 = [&design](WindowFixture &w) {
        w.window->designEntry().replace(design, DesignSource::File, QStringLiteral("d.RQ10"));
        emit w.form()->AreaTableWidget->cellClicked(7, 0);
    };

    WindowFixture early;
    for (int output = 0; output < 3; ++output)
        early.page(output);
    openAndChooseGroup7(early);

    WindowFixture late;
    QVERIFY(late.form()->PageOut2->findChildren<QWidget *>().isEmpty());
    QVERIFY(late.form()->PageOut3->findChildren<QWidget *>().isEmpty());
    openAndChooseGroup7(late);
    QCOMPARE(late.records->areaModel.currentGroup, 7);
    for (int output = 1; output < 3; ++output)
        QCOMPARE(pageState(*late.page(output)), pageState(*early.page(output)));
    QVERIFY(late.page(2)->ButtonRectangle->isChecked());
    QCOMPARE(late.page(2)->CoordTableWidget->item(1, 2)->text(), QStringLiteral("900"));

    // The late pages edit the design.
    late.page(1)->ButtonStraight->click();
    QCOMPARE(late.records->areaModel.groups[7].out2Shape, int(Straight));
    QVERIFY(late.page(1)->ButtonStraight->isChecked());
    QVERIFY(!late.page(1)->ButtonFan->isChecked());
    late.page(2)->CoordTableWidget->item(0, 1)->setText(QStringLiteral("250"));
    QCOMPARE(late.records->areaModel.groups[7].out3Points[0], QPoint(250, 300));
    QCOMPARE(late.page(2)->PolarTableWidge->rowCount(), late.page(2)->CoordTableWidget->rowCount());
}

// Open base, change a group, open other, then Undo and Redo as a user does: every design on show
// is one that was in a file or edited from it, and the file field names where it came from.
void TestDesignEntry::openAnotherThenUndo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Design base = sample();
    base.deviceType = 0;
    Design other;
    other.groups[3].out1Shape = Arc;
    other.groups[3].out1Points = {QPoint(2000, 0), QPoint(0, 2000)};
    other.parameters.CANIDAddress = 77;
    writeFile(dir.filePath("base.RQ05"), projectFileBytes(base));
    writeFile(dir.filePath("other.RQ05"), projectFileBytes(other));

    WindowFixture w;
    MainWindow &window = *w.window;
    window.applyTexts(Language::English);
    DesignFileField *field = window.fileField();
    w.prompts.fileNames.enqueue(dir.filePath("base.RQ05"));
    w.form()->Open->trigger();
    QCOMPARE(window.designEntry().current(), base);
    QCOMPARE(field->text(), QStringLiteral("base.RQ05"));

    // A change to group 3 of base.
    window.areaEditing()->areaTable()->AreaTableClickChangeSlots(3, 0);
    const QVector<QPoint> triangle{QPoint(100, 0), QPoint(0, 900), QPoint(-700, 0)};
    window.areaEditing()->replaceWithPolygon(0, triangle);
    Design baseEdited = base;
    baseEdited.groups[3].out1Shape = Polygon;
    baseEdited.groups[3].out1Points = triangle;
    QCOMPARE(window.designEntry().current(), baseEdited);
    QTRY_COMPARE(field->text(), QStringLiteral("base.RQ05 *"));

    w.prompts.clear();
    w.prompts.fileNames.enqueue(dir.filePath("other.RQ05"));
    w.form()->Open->trigger();
    QCOMPARE(w.prompts.shown.size(), 2);  // the file, then the question about the change
    QCOMPARE(w.prompts.shown[1].kind, QStringLiteral("question"));
    QCOMPARE(window.designEntry().current(), other);
    QCOMPARE(field->text(), QStringLiteral("other.RQ05"));

    struct Expected {
        Design design;
        QString field;
    };
    const QList<Expected> back{{baseEdited, "base.RQ05 *"}, {base, "base.RQ05"}};
    for (const Expected &expected : back) {
        w.form()->Undo->trigger();
        QCOMPARE(window.designEntry().current(), expected.design);
        QTRY_COMPARE(field->text(), expected.field);
        QCOMPARE(w.form()->Para_CANIDAddress->value(), expected.design.parameters.CANIDAddress);
        QCOMPARE(w.page(0)->CoordTableWidget->rowCount(), expected.design.groups[3].out1Points.size() + 1);
    }
    const QList<Expected> forward{{baseEdited, "base.RQ05 *"}, {other, "other.RQ05"}};
    for (const Expected &expected : forward) {
        w.form()->Redo->trigger();
        QCOMPARE(window.designEntry().current(), expected.design);
        QTRY_COMPARE(field->text(), expected.field);
    }
    // Nothing to redo any more: the design stays other's.
    w.form()->Redo->trigger();
    QCOMPARE(window.designEntry().current(), other);

    // The questions ask what the mark says: an unchanged design is closed and replaced without
    // one, a changed one, even "Untitled", is not.
    w.prompts.clear();
    QVERIFY(window.projectFiles()->mayReplaceDesign());
    QVERIFY(window.projectFiles()->mayClose());
    QVERIFY(w.prompts.shown.isEmpty());
    w.form()->Laser05->trigger();
    QCOMPARE(field->text(), QStringLiteral("Untitled"));
    window.areaEditing()->replaceWithPolygon(0, triangle);
    QTRY_COMPARE(field->text(), QStringLiteral("Untitled *"));
    w.prompts.answers.enqueue(2);  // Cancel
    QVERIFY(!window.close());
    QCOMPARE(w.prompts.shown.size(), 1);
    QCOMPARE(w.prompts.shown[0].kind, QStringLiteral("question"));
}

// A design read from the sensor is named by the sensor in the file field, not by the file opened
// before; Save asks for a name and proposes none.
void TestDesignEntry::readFromTheSensorThenSave()
{
    auto emulator = startEmulator(false);
    QVERIFY(emulator);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("gen.RQ05"), projectFileBytes(Design()));

    WindowFixture w;
    w.window->applyTexts(Language::English);
    DesignFileField *field = w.window->fileField();
    w.prompts.fileNames.enqueue(dir.filePath("gen.RQ05"));
    w.form()->Open->trigger();
    QCOMPARE(field->text(), QStringLiteral("gen.RQ05"));

    ConnectionController *connection = w.window->connection();
    QVERIFY(w.connectEthernet(emulator->tcpPort(), QStringLiteral("MODE: TCP"), kWait));
    QTRY_VERIFY_WITH_TIMEOUT(!connection->busy() && w.records->areaModel.groups[0] == emulator->core().state().decodedGroup(0),
                             kWait);
    const QRegularExpression sensorName(
        QStringLiteral("^tcp://127\\.0\\.0\\.1:%1 \\(read \\d\\d:\\d\\d\\)$").arg(emulator->tcpPort()));
    QVERIFY2(sensorName.match(field->text()).hasMatch(), qPrintable(field->text()));
    QVERIFY(field->fileName().isEmpty());
    QVERIFY(w.window->windowFilePath().isEmpty());
    QVERIFY(!w.window->designEntry().unsaved());

    w.prompts.clear();
    w.prompts.dirs.clear();
    w.form()->Save->trigger();  // cancelled
    QCOMPARE(w.prompts.shown.size(), 1);
    QCOMPARE(w.prompts.shown[0].kind, QStringLiteral("save"));
    QVERIFY2(!w.prompts.dirs[0].endsWith(QStringLiteral("gen.RQ05")), qPrintable(w.prompts.dirs[0]));
    QVERIFY2(sensorName.match(field->text()).hasMatch(), qPrintable(field->text()));
    w.form()->DisConnection->trigger();
}

FIELDSMITH_TEST_MAIN(TestDesignEntry)
#include "tst_design_entry.moc"
