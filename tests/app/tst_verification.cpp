// The window's proof of what a sensor holds, against the emulated sensor over TCP: the fingerprint
// in the status bar, the read-back after Write All, Compare with Sensor, the report, and the demo.
#include "status_text.h"
#include "area_editing_controller.h"
#include "area_table.h"
#include "connection_controller.h"
#include "create.h"
#include "demo_sensor.h"
#include "design_differences.h"
#include "design_entry.h"
#include "design_fingerprint.h"
#include "frame_codec.h"
#include "window_fixture.h"
#include "recording_prompts.h"
#include "loopback_emulator.h"
#include "sensor_protocol.h"
#include "serial_comm.h"
#include "test_main.h"
#include "verification_controller.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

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

    std::unique_ptr<WindowFixture> w;
    std::unique_ptr<SensorEmulator> emulator;

    Ui::MainWindow *ui() const { return w->form(); }
    ConnectionController *connection() const { return w->window->connection(); }
    VerificationController *verification() const { return w->window->verification(); }
    SensorCore &sensor() const { return emulator->core(); }

    bool connectToEmulator()
    {
        emulator = fieldsmith::startEmulator();
        if (!emulator)
            return false;
        return w->connectEthernet(emulator->tcpPort(), QStringLiteral("MODE: TCP"), kWait) && waitForTransfer();
    }

    bool waitForTransfer()
    {
        return QTest::qWaitFor([this] { return !connection()->busy(); }, kWait);
    }

    // Group 3 edited as a user edits it: an undo snapshot, and the design modified.
    void editGroup3(const AreaGroup &group)
    {
        w->window->areaEditing()->areaTable()->AreaTableClickChangeSlots(3, 0);
        w->records->areaModel.groups[3] = group;
        w->window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    }

private slots:
    void init()
    {
        w = std::make_unique<WindowFixture>();
        w->window->applyTexts(Language::English);
    }
    void cleanup()
    {
        w.reset();
        emulator.reset();
    }

    void writeIsReadBackAndVerified();
    void fingerprintStatusFollowsTheDesign();
    void sensorChangedAfterTheWriteShowsTheVertex();
    void compareLeavesTheDesignAlone();
    void compareCutShortPutsTheDesignBack();
    void exportReport();
    void demoSensorConnectsAndStopsOnDisconnect();
};

void TestVerification::writeIsReadBackAndVerified()
{
    QVERIFY(connectToEmulator());
    // The read put the sensor's fingerprint in a label of its own; the window holds what was read.
    const QString readFingerprint = designFingerprint(designOf(w->records->areaModel, w->records->sensorParameters, 0));
    QLabel *label = verification()->fingerprintLabel();
    QCOMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + readFingerprint);
    QVERIFY(!w->window->statusText()->text().contains(readFingerprint));

    editGroup3(unorderedPolygon());
    const QList<AreaGroup> design = w->records->areaModel.groups;
    const auto undoHistory = w->records->areaModel.undoHistory;
    const auto undoPosition = w->records->areaModel.undoPosition;
    QVERIFY(w->records->areaModel.modified);
    const QString fingerprint = designFingerprint(designOf(w->records->areaModel, w->records->sensorParameters, 0));
    QVERIFY(fingerprint != readFingerprint);

    QSignalSpy checked(verification(), &VerificationController::checked);
    w->prompts.clear();
    ui()->WriteAllSetting->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), true);
    QCOMPARE(w->prompts.shown.last().kind, QStringLiteral("information"));
    QCOMPARE(w->prompts.shown.last().title, QStringLiteral("Verified"));
    QVERIFY(w->prompts.shown.last().text.contains(fingerprint));
    QCOMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + fingerprint);
    QVERIFY(verification()->lastDifferences().isEmpty());
    QVERIFY(!verification()->differencesDialog()->isVisible());

    // The read-back sorted the polygon on the sensor's side only: the user's design, its undo
    // steps and its modified flag are as they were.
    QCOMPARE(sensor().state().decodedGroup(3).out1Points.first(), QPoint(1500, 0));
    QCOMPARE(w->records->areaModel.groups, design);
    QCOMPARE(w->records->areaModel.undoHistory, undoHistory);
    QCOMPARE(w->records->areaModel.undoPosition, undoPosition);
    QVERIFY(w->records->areaModel.modified);
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QStringLiteral("-1500"));
}

// After any edit the design's fingerprint is held against the sensor's last known one: an edit
// differs, its Undo is the sensor's design again, a parameter edited in the dock differs, and once
// disconnected nothing is claimed of the sensor.
void TestVerification::fingerprintStatusFollowsTheDesign()
{
    QVERIFY(connectToEmulator());
    const QString sensorFingerprint = verification()->sensorFingerprint();
    QCOMPARE(sensorFingerprint, designFingerprint(w->window->designEntry().current()));
    QLabel *label = verification()->fingerprintLabel();
    QCOMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + sensorFingerprint);

    w->window->areaEditing()->replaceWithPolygon(0, {QPoint(100, 0), QPoint(0, 900), QPoint(-700, 0)});
    const QString edited = designFingerprint(w->window->designEntry().current());
    QVERIFY(edited != sensorFingerprint);
    QTRY_COMPARE(label->text(), QStringLiteral("Sensor differs: design %1, sensor %2").arg(edited, sensorFingerprint));

    ui()->Undo->trigger();
    QTRY_COMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + sensorFingerprint);

    QSpinBox *canId = ui()->Para_CANIDAddress;
    const int id = canId->value();
    canId->setValue(id == canId->maximum() ? id - 1 : id + 1);
    QTRY_VERIFY(label->text().startsWith(QStringLiteral("Sensor differs: design ")));
    canId->setValue(id);
    QTRY_COMPARE(label->text(), QStringLiteral("Verified, fingerprint ") + sensorFingerprint);

    ui()->DisConnection->trigger();
    QCOMPARE(label->text(), QStringLiteral("Fingerprint ") + sensorFingerprint);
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
    w->prompts.clear();
    ui()->WriteAllSetting->trigger();
    QVERIFY(checked.wait(kWait));
    QCOMPARE(checked.takeFirst().at(0).toBool(), false);
    for (const auto &shown : w->prompts.shown)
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
    QCOMPARE(w->records->areaModel.groups[3], unorderedPolygon());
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
    AreaGroup edited = w->records->areaModel.groups[0];
    edited.openDelay = 7;
    editGroup3(unorderedPolygon());
    w->window->areaEditing()->areaTable()->AreaTableClickChangeSlots(0, 0);
    w->records->areaModel.groups[0] = edited;
    w->window->areaEditing()->areaTable()->SaveUndoAreaTableData();
    const QList<AreaGroup> design = w->records->areaModel.groups;
    const auto undoHistory = w->records->areaModel.undoHistory;
    const SensorParameters parameters = w->records->sensorParameters;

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

    QCOMPARE(w->records->areaModel.groups, design);
    QCOMPARE(w->records->areaModel.undoHistory, undoHistory);
    for (int word = 0; word < SensorParameters::WordCount; ++word)
        QCOMPARE(w->records->sensorParameters.word(word), parameters.word(word));
    QVERIFY(w->records->areaModel.modified);
}

void TestVerification::compareCutShortPutsTheDesignBack()
{
    QVERIFY(connectToEmulator());
    editGroup3(unorderedPolygon());
    const QList<AreaGroup> design = w->records->areaModel.groups;
    QSignalSpy checked(verification(), &VerificationController::checked);
    verification()->compareAction()->trigger();
    // Some groups of the sensor's design have come in when the user disconnects.
    QTRY_VERIFY_WITH_TIMEOUT(w->records->areaModel.groups != design, kWait);
    w->prompts.clear();
    ui()->DisConnection->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(w->records->areaModel.groups, design, kWait);
    QVERIFY(w->records->areaModel.modified);
    QCOMPARE(checked.size(), 0);
    QCOMPARE(w->prompts.shown.size(), 1);
    QCOMPARE(w->prompts.shown[0].kind, QStringLiteral("warning"));
}

void TestVerification::exportReport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    w->records->areaModel.groups[3] = unorderedPolygon();
    w->window->showDesignState();
    const QString fingerprint = designFingerprint(designOf(w->records->areaModel, w->records->sensorParameters, 0));
    QCOMPARE(verification()->fingerprintLabel()->text(), QStringLiteral("Fingerprint ") + fingerprint);

    // No suffix typed: the report still is a PDF.
    w->prompts.fileNames.enqueue(dir.filePath(QStringLiteral("vehicle7")));
    verification()->exportReportAction()->trigger();
    const QString pdf = dir.filePath(QStringLiteral("vehicle7.pdf"));
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(w->prompts.log().join('\n')));
    QCOMPARE(w->prompts.shown.size(), 1);
    QCOMPARE(w->prompts.shown[0].kind, QStringLiteral("save"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The cover and the one group with areas.
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Fingerprint: ") + fingerprint));
    QVERIFY(pages[1].contains(QStringLiteral("Group 3")));

    // A place that cannot be written is reported, not passed over.
    w->prompts.clear();
    w->prompts.fileNames.enqueue(dir.filePath(QStringLiteral("missing/folder/report.pdf")));
    verification()->exportReportAction()->trigger();
    QCOMPARE(w->prompts.shown.size(), 2);
    QCOMPARE(w->prompts.shown[1].kind, QStringLiteral("critical"));

    // Cancelled: nothing written, nothing said.
    w->prompts.clear();
    verification()->exportReportAction()->trigger();
    QCOMPARE(w->prompts.shown.size(), 1);
}

void TestVerification::demoSensorConnectsAndStopsOnDisconnect()
{
    const NetworkEndpoints before = connection()->endpoints();
    emit w->window->startDialog()->demoSensorChosen(1);
    DemoSensor *demo = connection()->demoSensor();
    QVERIFY(demo && demo->isRunning());
    const quint16 port = demo->port();
    QTRY_COMPARE_WITH_TIMEOUT(connection()->state(), ConnectionController::State::Connected, kWait);
    QVERIFY(connection()->tcpSocket()->state() == QAbstractSocket::ConnectedState);
    QCOMPARE(connection()->tcpSocket()->peerPort(), port);
    QVERIFY(w->window->statusText()->text().startsWith(QStringLiteral("Demo sensor")));
    QVERIFY(waitForTransfer());
    for (int g : {0, 1, 63})
        QCOMPARE(w->records->areaModel.groups[g], demo->emulator()->core().state().decodedGroup(g));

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
