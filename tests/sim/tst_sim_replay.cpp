// The emulator's scene recorded revolution by revolution, and served again from the recording.

#include "recording_file.h"
#include "revolution_frames.h"
#include "sensor_core.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {

constexpr int kRevolutionsPerSecond = 30;

// `seconds` of the emulator's scene at 30 revolutions per second, each revolution's packets taken
// at its own time, into `path`.
void recordScene(const QString &path, double seconds)
{
    SensorCore core(SensorState::factoryDefault(0), 0);
    RecordingWriter writer;
    RecordingHeader header;
    QString error;
    QVERIFY2(writer.open(path, header, &error), qPrintable(error));
    RevolutionAssembler assembler;
    const int revolutions = static_cast<int>(seconds * kRevolutionsPerSecond);
    for (int n = 0; n < revolutions; ++n) {
        const double t = double(n) / kRevolutionsPerSecond;
        for (int k = 0; k < SensorCore::CloudPacketsPerRevolution; ++k) {
            if (assembler.addPacket(core.cloudPacket(k, t)))
                QVERIFY(writer.addRevolution(static_cast<uint32_t>(t * 1000), assembler.take()));
        }
    }
    QCOMPARE(writer.revolutionsWritten(), revolutions);
}

} // namespace

class TestSimReplay : public QObject {
    Q_OBJECT
private slots:
    void aReplayingSensorStreamsTheRecordedRevolutions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scene.fsrec"));
        recordScene(path, 2.0);
        SensorCore live(SensorState::factoryDefault(0), 0);
        SensorCore replaying(SensorState::factoryDefault(0), 0);
        QString error;
        QVERIFY2(replaying.replay(path, &error), qPrintable(error));
        for (int n : {0, 1, 17, 59}) {
            const double t = double(n) / kRevolutionsPerSecond;
            const uint32_t ms = static_cast<uint32_t>(t * 1000);
            for (int k = 0; k < SensorCore::CloudPacketsPerRevolution; ++k)
                QCOMPARE(replaying.cloudPacket(k, ms / 1000.0), live.cloudPacket(k, t));
        }
        // Polled scans come from the same revolutions, at the half degrees nearest to their steps.
        const QVector<uint16_t> polled = replaying.scanDistances(0.0);
        const QVector<uint16_t> scene = live.scanDistances(0.0);
        int near = 0;
        for (int i = 0; i < polled.size(); ++i)
            near += std::abs(polled[i] - scene[i]) <= 30 ? 1 : 0;
        QVERIFY2(near >= 530, qPrintable(QString::number(near)));
        // The drive plays over and over, from its first revolution to its last (at 1966 ms).
        QCOMPARE(replaying.cloudPacket(2, 0.52 + 1.967), live.cloudPacket(2, 0.5));
        QVERIFY(replaying.cloudPacket(2, 0.52 + 1.967) != live.cloudPacket(2, 0.5 + 1.0 / 30));
    }

    // A valid drive whose last revolution lies 0xFFFFFFFF ms after its first: its span no longer
    // fits 32 bits, and the replay serves it all the same.
    void aDriveOfTheLongestSpanIsServed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.fsrec"));
        RecordingWriter writer;
        QString error;
        QVERIFY(writer.open(path, RecordingHeader(), &error));
        MeasuredRevolution r;
        ScanSegment s;
        s.startAngle = 45;
        s.endAngle = 315;
        s.distance.fill(1111, 540);
        s.intensity.fill(7, 540);
        r.segments << s;
        QVERIFY(writer.addRevolution(0, r));
        r.segments[0].distance.fill(2222);
        QVERIFY(writer.addRevolution(0xFFFFFFFFu, r));
        writer.close();
        SensorCore core(SensorState::factoryDefault(0), 0);
        QVERIFY2(core.replay(path, &error), qPrintable(error));
        // Straight ahead: the first revolution until 2^32 - 1 ms, then the second, then the first again.
        QCOMPARE(core.scanDistances(0.0)[270], uint16_t(1111));
        QCOMPARE(core.scanDistances(4294967.295)[270], uint16_t(2222));
        QCOMPARE(core.scanDistances(4294967.296)[270], uint16_t(1111));
    }

    void aFileThatIsNoRecordingIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.RQ05"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("KVT_LASER_05\r\n");
        f.close();
        SensorCore core(SensorState::factoryDefault(0), 0);
        QString error;
        QVERIFY(!core.replay(path, &error));
        QCOMPARE(error, QStringLiteral("design.RQ05 is not a Fieldsmith recording"));
    }

    // Ten minutes of the scene at 30 revolutions per second must stay under 100 MB.
    void aMinuteOfTheSceneIsSmall()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("minute.fsrec"));
        QElapsedTimer timer;
        timer.start();
        recordScene(path, 60.0);
        const double mb = QFileInfo(path).size() / 1e6;
        qInfo("one minute at 30 revolutions per second: %.2f MB (%.1f MB for ten minutes)", mb, 10 * mb);
        QVERIFY2(10 * mb < 100, qPrintable(QString::number(mb)));
    }
};

FIELDSMITH_TEST_MAIN(TestSimReplay)
#include "tst_sim_replay.moc"
