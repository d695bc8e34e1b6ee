// The window's proof of what a sensor holds, against the emulated sensor over TCP: the fingerprint
// in the status bar, the read-back after Write All, Compare with Sensor, the report, and the demo.
#include "area_editing_controller.h"
#include "area_table.h"
#include "connection_controller.h"
#include "create.h"
#include "demo_sensor.h"
#include "design_differences.h"
#include "design_fingerprint.h"
#include "frame_codec.h"
#include "main_window.h"
#include "records.h"
#include "recording_prompts.h"
#include "sensor_emulator.h"
#include "sensor_protocol.h"
#include "serial_comm.h"
#include "test_main.h"
#include "verification_controller.h"

#include "ui_mainwindow.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {

constexpr int kWait = 10000;

// Out of angle order: the sensor keeps a polygon's vertices sorted by angle, so what it reads back
// is ordered differently from what was written, and is still the same design on the wire.
AreaGroup unorderedPolygon()
{
    AreaGroup g;
    g.openDelay = 2;
    g.detectionSize = 1;
    g.out1Shape = Polygon;
    g.out1Points = {QPoint(-1500, 200), QPoint(1500, 0), QPoint(1000, 1000)};
    return g;
}

QStringList tableRow(QTableWidget *table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

} // namespace

class TestVerification : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingPrompts> prompts;
    std::unique_ptr<Records> records;
    std::unique_ptr<SensorEmulator> emulator;
    std::unique_ptr<MainWindow> window;

    Ui::MainWindow *ui() const { return window->form(); }
    ConnectionController *connection() const { return window->connection(); }
    VerificationController *verification() const { return window->verification(); }
    SensorCore &sensor() const { return emulator->core(); }

    bool connectToEmulator()
    {
        EmulatorOptions options;
        options.tcpPort = options.udpPort = options.discoveryPort = 0;
        emulator = std::make_unique<SensorEmulator>(options);
        emulator->setClock([] { return 0.0; });
        QString error;
        if (!emulator->start(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        NetworkEndpoints endpoints;
        endpoints.sensorPort = emulator->tcpPort();
        connection()->setEndpoints(endpoints);
        emit window->startDialog()->OpenEthernetMode(QStringLiteral("MODE: TCP"));
        emit window->startDialog()->OpenEthernetSignal(QStringLiteral("127.0.0.1"));
        return QTest::qWaitFor([this] { return connection()->state() == ConnectionController::State::Connected; },
                               kWait)
            && waitForTransfer();
    }

    bool waitForTransfer()
    {
        return QTest::qWaitFor([this] { return !connection()->busy(); }, kWait);
    }

    // Group 3 edited as a user edits it: an undo snapshot, and the design modified.
    void editGroup3(const AreaGroup &group)
    {
        window->areaEditing()->areaTable()->AreaTableClickChangeSlots(3, 0);
        records->areaModel.groups[3] = group;
        window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    }

private slots:
    void init()
    {
        prompts = std::make_unique<RecordingPrompts>();
        records = std::make_unique<Records>();
        window = std::make_unique<MainWindow>(*records);
        window->applyTexts(Language::English);
    }
    void cleanup()
    {
        window.reset();
        emulator.reset();
        records.reset();
        prompts.reset();
    }

    void writeIsReadBackAndVerified();
    void sensorChangedAfterTheWriteShowsTheVertex();
    void compareLeavesTheDesignAlone();
    void compareCutShortPutsTheDesignBack();
    void exportReport();
    void demoSensorConnectsAndStopsOnDisconnect();
};

void TestVerification::writeIsReadBackAndVerified()
{
    QVERIFY(connectToEmulator());
    // The read put the sensor's fingerprint in a label of its own.
    const QString readFingerprint = designFingerprint(designOf(records->areaModel, records->sensorParameters, 0));
    QLabel *label = verification()->fingerprintLabel();
    QCOMPARE(label->text(), QStringLiteral("Fingerprint ") + readFingerprint);
    QVERIFY(!window->statusBar()->currentMessage().contains(readFingerprint));

    editGroup3(unorderedPolygon());
    const QList<AreaGroup> design = records->areaModel.groups;
    const auto undoHistory = records->areaModel.undoHistory;
    const auto undoPosition = records->areaModel.undoPosition;
    QVERIFY(records->areaModel.modified);
    const QString fingerprint = designFingerprint(designOf(records->areaModel, records->sensorParameters, 0));
    QVERIFY(fingerprint != readFingerprint);

    QSignalSpy checked(verification(), &VerificationController::checked);
    prompts->clear();
    ui()->WriteAllSetting->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), true);
    QCOMPARE(prompts->shown.last().kind, QStringLiteral("information"));
    QCOMPARE(prompts->shown.last().title, QStringLiteral("Verified"));
    QVERIFY(prompts->shown.last().text.contains(fingerprint));
    QCOMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + fingerprint);
    QVERIFY(verification()->lastDifferences().isEmpty());
    QVERIFY(!verification()->differencesDialog()->isVisible());

    // The read-back sorted the polygon on the sensor's side only: the user's design, its undo
    // steps and its modified flag are as they were.
    QCOMPARE(sensor().state().decodedGroup(3).out1Points.first(), QPoint(1500, 0));
    QCOMPARE(records->areaModel.groups, design);
    QCOMPARE(records->areaModel.undoHistory, undoHistory);
    QCOMPARE(records->areaModel.undoPosition, undoPosition);
    QVERIFY(records->areaModel.modified);
    QCOMPARE(ui()->CoordTableWidgetOut1->item(0, 1)->text(), QStringLiteral("-1500"));
}

void TestVerification::sensorChangedAfterTheWriteShowsTheVertex()
{
    QVERIFY(connectToEmulator());
    editGroup3(unorderedPolygon());
    // A sensor that stores one vertex 3 mm off, after it has accepted the whole write.
    AreaGroup changed = unorderedPolygon();
    changed.out1Points[2] = QPoint(1003, 1000);
    connect(emulator.get(), &SensorEmulator::requestHandled, this, [&](const QByteArray &tag) {
        if (tag == "WPara")
            sensor().state().areas[3] = buildWAreaRequest(3, changed).mid(AreaBodyOffset, AreaBodyLength);
    });

    QSignalSpy checked(verification(), &VerificationController::checked);
    prompts->clear();
    ui()->WriteAllSetting->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), false);
    for (const auto &shown : prompts->shown)
        QVERIFY(shown.title != QStringLiteral("Verified"));

    QCOMPARE(verification()->lastDifferences().size(), 1);
    DesignDifferencesDialog *dialog = verification()->differencesDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QTableWidget *table = dialog->table();
    QCOMPARE(table->rowCount(), 1);
    // In angle order (1500,0), (1000,1000), (-1500,200): the changed vertex is the second.
    QCOMPARE(tableRow(table, 0),
             (QStringList{"3", "Out 1", "Vertex 2", "(1000, 1000)", "(1003, 1000)", "3.0"}));
    QVERIFY(verification()->fingerprintLabel()->text().startsWith(QStringLiteral("Sensor differs")));
    QCOMPARE(records->areaModel.groups[3], unorderedPolygon());
}

void TestVerification::compareLeavesTheDesignAlone()
{
    QVERIFY(connectToEmulator());
    QSignalSpy checked(verification(), &VerificationController::checked);
    QVERIFY(verification()->compareAction()->isEnabled());

    // Right after the read the sensor holds what the window shows.
    verification()->compareAction()->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), true);

    // An edit not written: the compare names it, the sensor keeps its own, the design stays.
    AreaGroup edited = records->areaModel.groups[0];
    edited.openDelay = 7;
    editGroup3(unorderedPolygon());
    window->areaEditing()->areaTable()->AreaTableClickChangeSlots(0, 0);
    records->areaModel.groups[0] = edited;
    window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    const QList<AreaGroup> design = records->areaModel.groups;
    const auto undoHistory = records->areaModel.undoHistory;
    const SensorParameters parameters = records->sensorParameters;

    QSignalSpy handled(emulator.get(), &SensorEmulator::requestHandled);
    verification()->compareAction()->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), false);
    for (const QVariantList &request : handled)
        QVERIFY(!request.at(0).toByteArray().startsWith('W'));
    const QVector<DesignDifference> &differences = verification()->lastDifferences();
    QVERIFY(differences.size() >= 2);
    QCOMPARE(differences[0].kind, DesignDifference::AreaParameter);
    QCOMPARE(differences[0].group, 0);
    QCOMPARE(differences[0].name, QStringLiteral("On Delay"));
    QCOMPARE(differences[0].written, 7);
    for (const DesignDifference &d : differences)
        QVERIFY(d.group == 0 || d.group == 3);
    QCOMPARE(tableRow(verification()->differencesDialog()->table(), 0).mid(0, 5),
             (QStringList{"0", "", "On Delay", "7", QString::number(sensor().state().decodedGroup(0).openDelay)}));

    QCOMPARE(records->areaModel.groups, design);
    QCOMPARE(records->areaModel.undoHistory, undoHistory);
    for (int w = 0; w < SensorParameters::WordCount; ++w)
        QCOMPARE(records->sensorParameters.word(w), parameters.word(w));
    QVERIFY(records->areaModel.modified);
}

void TestVerification::compareCutShortPutsTheDesignBack()
{
    QVERIFY(connectToEmulator());
    editGroup3(unorderedPolygon());
    const QList<AreaGroup> design = records->areaModel.groups;
    QSignalSpy checked(verification(), &VerificationController::checked);
    verification()->compareAction()->trigger();
    // Some groups of the sensor's design have come in when the user disconnects.
    QTRY_VERIFY_WITH_TIMEOUT(records->areaModel.groups != design, kWait);
    prompts->clear();
    ui()->DisConnection->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(records->areaModel.groups, design, kWait);
    QVERIFY(records->areaModel.modified);
    QCOMPARE(checked.size(), 0);
    QCOMPARE(prompts->shown.size(), 1);
    QCOMPARE(prompts->shown[0].kind, QStringLiteral("warning"));
}

void TestVerification::exportReport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    records->areaModel.groups[3] = unorderedPolygon();
    window->showFingerprint();
    const QString fingerprint = designFingerprint(designOf(records->areaModel, records->sensorParameters, 0));
    QCOMPARE(verification()->fingerprintLabel()->text(), QStringLiteral("Fingerprint ") + fingerprint);

    // No suffix typed: the report still is a PDF.
    prompts->fileNames.enqueue(dir.filePath(QStringLiteral("vehicle7")));
    verification()->exportReportAction()->trigger();
    const QString pdf = dir.filePath(QStringLiteral("vehicle7.pdf"));
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(prompts->log().join('\n')));
    QCOMPARE(prompts->shown.size(), 1);
    QCOMPARE(prompts->shown[0].kind, QStringLiteral("save"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The cover and the one group with areas.
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Fingerprint: ") + fingerprint));
    QVERIFY(pages[1].contains(QStringLiteral("Group 3")));

    // A place that cannot be written is reported, not passed over.
    prompts->clear();
    prompts->fileNames.enqueue(dir.filePath(QStringLiteral("missing/folder/report.pdf")));
    verification()->exportReportAction()->trigger();
    QCOMPARE(prompts->shown.size(), 2);
    QCOMPARE(prompts->shown[1].kind, QStringLiteral("critical"));

    // Cancelled: nothing written, nothing said.
    prompts->clear();
    verification()->exportReportAction()->trigger();
    QCOMPARE(prompts->shown.size(), 1);
}

void TestVerification::demoSensorConnectsAndStopsOnDisconnect()
{
    const NetworkEndpoints before = connection()->endpoints();
    emit window->startDialog()->demoSensorChosen(1);
    DemoSensor *demo = connection()->demoSensor();
    QVERIFY(demo && demo->isRunning());
    const quint16 port = demo->port();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->state(), ConnectionController::State::Connected, kWait);
    QVERIFY(connection()->tcpSocket()->state() == QAbstractSocket::ConnectedState);
    QCOMPARE(connection()->tcpSocket()->peerPort(), port);
    QVERIFY(window->statusBar()->currentMessage().startsWith(QStringLiteral("Demo sensor")));
    QVERIFY(waitForTransfer());
    for (int g : {0, 1, 63})
        QCOMPARE(records->areaModel.groups[g], demo->emulator()->core().state().decodedGroup(g));

    ui()->DisConnection->trigger();
    QCOMPARE(connection()->state(), ConnectionController::State::Disconnected);
    QVERIFY(connection()->demoSensor() == nullptr);
    QCOMPARE(connection()->endpoints().sensorPort, before.sensorPort);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    QVERIFY(!probe.waitForConnected(2000));
}

FIELDSMITH_TEST_MAIN(TestVerification)
#include "tst_verification.moc"
