#include "recording_file.h"

#include "test_main.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace fieldsmith;

namespace {

// A header of an Ethernet recording of model 0 that started 0x0102030405 ms after 1970, then
// revolution 1 at 33 ms (one packet 45..315 degrees of two steps: distances 1000, 1002 and
// intensities 5, 3, too small to deflate), then the IO states Inport 5, Outport 2 at 64 ms.
// The CRC-32 values are those of zlib/PNG, worked out apart from this program.
const QByteArray kTinyHeader = QByteArray::fromHex("46535245430d0a1a0100200001000000050403020100000000000000a90ee476");
const QByteArray kTinyRevolution = QByteArray::fromHex(
    "010000002100000010000000698d78e3"  // kind 1, plain, 33 ms, 16 bytes, CRC
    "0100"                              // one packet
    "2d003b010200"                      // A 45, B 315, N 2
    "d0040a03"                          // low bytes of the codes: 1000 -> 2000, +2 -> 4, 5 -> 10, -2 -> 3
    "07000000");                        // their high bytes
const QByteArray kTinyIo = QByteArray::fromHex("0400000040000000020000001ec51c880502");

MeasuredRevolution tinyRevolution()
{
    MeasuredRevolution r;
    ScanSegment s;
    s.startAngle = 45;
    s.endAngle = 315;
    s.distance = {1000, 1002};
    s.intensity = {5, 3};
    r.segments << s;
    return r;
}

// Six packets of 450 steps like the emulator streams, a wall with noise on it.
MeasuredRevolution noisyRevolution(quint32 seed)
{
    QRandomGenerator random(seed);
    MeasuredRevolution r;
    for (int k = 0; k < 6; ++k) {
        ScanSegment s;
        s.startAngle = 45 + 45 * k;
        s.endAngle = s.startAngle + 45;
        for (int i = 0; i < 450; ++i) {
            s.distance << static_cast<uint16_t>(3000 + 2 * i + random.bounded(20));
            s.intensity << static_cast<uint16_t>(random.bounded(65536));
        }
        r.segments << s;
    }
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRecordingFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheBytesWorkedOutByHand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drive.fsrec"));
        RecordingWriter writer;
        RecordingHeader header;
        header.linkType = 1;
        header.deviceType = 0;
        header.startMsSinceEpoch = 0x0102030405;
        QString error;
        QVERIFY(writer.open(path, header, &error));
        QVERIFY(writer.addRevolution(33, tinyRevolution()));
        // Every record is on disk as soon as it is added, before the writer closes.
        QCOMPARE(readAll(path), kTinyHeader + kTinyRevolution);
        QVERIFY(writer.addIo(64, 5, 2));
        QCOMPARE(writer.bytesWritten(), qint64(82));
        writer.close();
        QCOMPARE(readAll(path), kTinyHeader + kTinyRevolution + kTinyIo);
    }

    // An older recording of the name stays whole until the first revolution replaces it, and a
    // recording that never got one leaves nothing behind.
    void anOlderFileStaysUntilTheFirstRevolution()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drive.fsrec"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old drive") == 13);
        old.close();
        RecordingHeader header;
        header.startMsSinceEpoch = 0x0102030405;
        QString error;
        {
            RecordingWriter writer;
            QVERIFY(writer.open(path, header, &error));
            QVERIFY(writer.addIo(10, 5, 2));
            QCOMPARE(readAll(path), QByteArray("the old drive"));
            QVERIFY(!writer.isPlaced());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("drive.fsrec")});
        QCOMPARE(readAll(path), QByteArray("the old drive"));

        RecordingWriter writer;
        QVERIFY(writer.open(path, header, &error));
        QVERIFY(writer.addRevolution(33, tinyRevolution()));
        QVERIFY(writer.isPlaced());
        QCOMPARE(readAll(path), kTinyHeader + kTinyRevolution);
        QVERIFY(writer.addIo(64, 5, 2));
        writer.close();
        QCOMPARE(readAll(path), kTinyHeader + kTinyRevolution + kTinyIo);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("drive.fsrec")});
    }

    void readsTheBytesWorkedOutByHand()
    {
        RecordingFile file;
        QString error;
        QVERIFY2(file.openBytes(kTinyHeader + kTinyRevolution + kTinyIo, &error), qPrintable(error));
        QCOMPARE(file.header().linkType, 1);
        QCOMPARE(file.header().deviceType, 0);
        QCOMPARE(file.header().startMsSinceEpoch, qint64(0x0102030405));
        QVERIFY(file.damage().isEmpty());
        QCOMPARE(file.revolutionCount(), 1);
        QCOMPARE(file.revolutionTime(0), 33u);
        MeasuredRevolution r;
        QVERIFY(file.revolution(0, &r, &error));
        QCOMPARE(r, tinyRevolution());
        QCOMPARE(file.ioSamples().size(), 1);
        QCOMPARE(file.ioSamples()[0].timeMs, 64u);
        QCOMPARE(file.ioSamples()[0].inport, 5);
        QCOMPARE(file.ioSamples()[0].outport, 2);
        QCOMPARE(file.durationMs(), 64u);
        QCOMPARE(file.revolutionAt(32), -1);
        QCOMPARE(file.revolutionAt(33), 0);
        QCOMPARE(file.revolutionAt(1000000), 0);
    }

    // Deflated records, negative steps, polled scans with their intensities: all come back exact.
    void bigRevolutionsAndPolledScansComeBackExactly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x"));
        RecordingWriter writer;
        QString error;
        QVERIFY(writer.open(path, RecordingHeader(), &error));
        const MeasuredRevolution a = noisyRevolution(1), b = noisyRevolution(2);
        QVERIFY(writer.addRevolution(10, a));
        QVERIFY(writer.addRevolution(43, b));
        uint16_t distances[540], intensities[540];
        for (int i = 0; i < 540; ++i) {
            distances[i] = static_cast<uint16_t>(i % 2 ? 65535 : i);
            intensities[i] = static_cast<uint16_t>(540 - i);
        }
        QVERIFY(writer.addPolled(RecordKind::PolledIntensities, 50, intensities, 540));
        QVERIFY(writer.addPolled(RecordKind::PolledDistances, 60, distances, 540));
        writer.close();
        // Far smaller than the 10.8 kB a revolution holds, although the intensities are noise.
        QVERIFY2(QFileInfo(path).size() < 2 * 9000, qPrintable(QString::number(QFileInfo(path).size())));

        RecordingFile file;
        QVERIFY2(file.open(path, &error), qPrintable(error));
        QCOMPARE(file.revolutionCount(), 3);
        MeasuredRevolution r;
        QVERIFY(file.revolution(0, &r, &error));
        QCOMPARE(r, a);
        QVERIFY(file.revolution(1, &r, &error));
        QCOMPARE(r, b);
        QVERIFY(file.revolution(2, &r, &error));
        QVERIFY(r.polled);
        QCOMPARE(r.segments.size(), 1);
        QCOMPARE(r.segments[0].distance, QVector<uint16_t>(distances, distances + 540));
        QCOMPARE(r.segments[0].intensity, QVector<uint16_t>(intensities, intensities + 540));
    }

    // Cut off at every byte: the header must be whole, and then every whole record is there and
    // the cut is named unless it falls between two records.
    void aFileCutAnywhereOpensUpToItsLastWholeRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut"));
        RecordingWriter writer;
        QString error;
        QVERIFY(writer.open(path, RecordingHeader(), &error));
        QVector<qint64> ends{writer.bytesWritten()};
        for (int n = 0; n < 3; ++n) {
            QVERIFY(writer.addRevolution(33u * n, n == 1 ? tinyRevolution() : noisyRevolution(n)));
            ends << writer.bytesWritten();
            QVERIFY(writer.addIo(33u * n + 5, n, 1));
            ends << writer.bytesWritten();
        }
        writer.close();
        const QByteArray whole = readAll(path);
        QCOMPARE(qint64(whole.size()), ends.last());

        for (int cut = 0; cut <= whole.size(); ++cut) {
            RecordingFile file;
            const bool opened = file.openBytes(whole.left(cut), &error);
            if (cut < recording::HeaderLength) {
                QVERIFY2(!opened, qPrintable(QString::number(cut)));
                continue;
            }
            QVERIFY2(opened, qPrintable(QStringLiteral("%1: %2").arg(cut).arg(error)));
            int records = 0;
            while (records + 1 < ends.size() && ends[records + 1] <= cut)
                ++records;
            QCOMPARE(file.index().records.size(), records);
            QCOMPARE(file.index().wholeBytes, ends[records]);
            QCOMPARE(file.revolutionCount(), (records + 1) / 2);
            QCOMPARE(file.ioSamples().size(), records / 2);
            QCOMPARE(file.damage().isEmpty(), ends.contains(cut));
            for (int n = 0; n < file.revolutionCount(); ++n) {
                MeasuredRevolution r;
                QVERIFY(file.revolution(n, &r, &error));
            }
        }
    }

    void foreignAndDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");  // the error, or the damage of a file that opens
        QTest::addColumn<int>("revolutions");

        const QByteArray good = kTinyHeader + kTinyRevolution + kTinyIo;
        QTest::newRow("empty") << QByteArray() << false << "is not a Fieldsmith recording" << 0;
        QTest::newRow("project file") << QByteArray("KVT_LASER_05\r\n0\r\n") << false << "is not a Fieldsmith recording" << 0;
        QTest::newRow("png") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") << false
                             << "is not a Fieldsmith recording" << 0;
        QTest::newRow("magic only") << good.left(8) << false << "ends inside its header" << 0;
        // Version 2 with its CRC (worked out apart from this program).
        const QByteArray newer = QByteArray::fromHex("46535245430d0a1a020020000100000005040302010000000000000063434dd9");
        QTest::newRow("newer format") << newer << false << "is a recording of format 2; this program reads format 1" << 0;
        QByteArray flipped = kTinyHeader;
        flipped[9] = 0x10;  // one bit of the version: format 4097 by its digits, damage by its CRC
        QTest::newRow("a bit of the version flipped") << flipped << false << "has a damaged header" << 0;
        QByteArray header = good;
        header[16] = 0x06;  // the start time, under the header's CRC
        QTest::newRow("damaged header") << header << false << "has a damaged header" << 0;
        QByteArray payload = good;
        payload[kTinyHeader.size() + 20] = 0x2e;  // A of the revolution
        QTest::newRow("damaged revolution") << payload << true << "record 1 is damaged" << 0;
        QByteArray io = good;
        io[io.size() - 1] = 3;
        QTest::newRow("damaged IO record") << io << true << "record 2 is damaged" << 1;
        QByteArray huge = good;
        huge[kTinyHeader.size() + 11] = 0x7f;  // a length of about 2 GB
        QTest::newRow("huge length") << huge << true << "record 1 is damaged" << 0;
        QByteArray noCrc = kTinyHeader + QByteArray::fromHex("09000000000000000000000000000000") + kTinyRevolution;
        QTest::newRow("record without its CRC") << noCrc << true << "record 1 is damaged" << 0;
    }

    void foreignAndDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(int, revolutions);
        RecordingFile file;
        QString error;
        QCOMPARE(file.openBytes(bytes, &error), opens);
        QCOMPARE(opens ? file.damage() : error, message);
        if (opens)
            QCOMPARE(file.revolutionCount(), revolutions);
    }

    void unknownRecordKindsAreSkipped_data()
    {
        // No payload, time 0, with the CRC-32 of the 12 bytes before it (worked out apart).
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("kind 9, a later version's") << QByteArray::fromHex("090000000000000000000000fefc7ce6");
        QTest::newRow("kind 0") << QByteArray::fromHex("0000000000000000000000006fc6d57b");
    }

    void unknownRecordKindsAreSkipped()
    {
        QFETCH(QByteArray, head);
        RecordingFile file;
        QString error;
        QVERIFY(file.openBytes(kTinyHeader + head + kTinyRevolution, &error));
        QVERIFY2(file.damage().isEmpty(), qPrintable(file.damage()));
        QCOMPARE(file.revolutionCount(), 1);
    }

    void aFileThatCannotBeOpenedIsNamed()
    {
        QTemporaryDir dir;
        RecordingFile file;
        QString error;
        QVERIFY(!file.open(dir.filePath(QStringLiteral("none.fsrec")), &error));
        QVERIFY2(error.startsWith(QStringLiteral("none.fsrec: ")), qPrintable(error));
        RecordingWriter writer;
        QVERIFY(!writer.open(dir.filePath(QStringLiteral("no/such/folder.fsrec")), RecordingHeader(), &error));
        QVERIFY(!error.isEmpty());
    }
};

FIELDSMITH_TEST_MAIN(TestRecordingFile)
#include "tst_recording_file.moc"
