// The one road by which a whole design enters the window: its steps in their order for every
// source, a project opened from the start dialog as the user opens it, and the same file from the
// same sensor whether the window or the command line reads it.
#include "area_editing_controller.h"
#include "connection_controller.h"
#include "create.h"
#include "design_entry.h"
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
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<int>("undoEntriesOfGroup0");  // beyond the seed; -1: one Undo gives the group back
    QTest::addColumn<QString>("filePath");
    // The window starts with model 0, unmodified, its histories holding only the seed.
    QTest::newRow("new, same model") << int(DesignSource::New) << 0 << true << false << 0 << "";
    QTest::newRow("file, another model") << int(DesignSource::File) << 1 << true << true << 1 << "d.RQ10";
    QTest::newRow("file, same model") << int(DesignSource::File) << 0 << false << true << 1 << "d.RQ05";
    QTest::newRow("sensor") << int(DesignSource::Sensor) << 0 << false << false << -1 << "";
    QTest::newRow("restore") << int(DesignSource::Restore) << 0 << false << false << 0 << "";
}

void TestDesignEntry::stepsInTheirOrder()
{
    QFETCH(int, source);
    QFETCH(int, deviceType);
    QFETCH(bool, deviceTypeStep);
    QFETCH(bool, modifiedAfter);
    QFETCH(int, undoEntriesOfGroup0);
    QFETCH(QString, filePath);
    WindowFixture w;
    MainWindow &window = *w.window;
    QStringList steps;
    window.designEntry().setStepTrace([&steps](const QString &step) { steps << step; });
    const int seeded = w.records->areaModel.undoHistory[0].size();
    const AreaGroup before = w.records->areaModel.groups[0];

    Design design = sample();
    design.deviceType = deviceType;
    window.designEntry().replace(design, DesignSource(source), filePath);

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
    QCOMPARE(w.records->areaModel.modified, modifiedAfter);
    QCOMPARE(window.windowFilePath(), filePath);
    if (undoEntriesOfGroup0 >= 0) {
        QCOMPARE(w.records->areaModel.undoHistory[0].size() - seeded, undoEntriesOfGroup0);
    } else {
        w.form()->Undo->trigger();
        QCOMPARE(w.records->areaModel.groups[0], before);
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

FIELDSMITH_TEST_MAIN(TestDesignEntry)
#include "tst_design_entry.moc"
