// Live monitoring as the user runs it: "Cloud" revolutions arrive over a real loopback UDP socket
// at the window's link, are applied to the scan buffers and painted by the real view in the cloud
// style. The floor is a bare QPainter::drawPoints of the same points into an image of the view's
// size, measured in the same run, in turns with the window's revolutions.
#include "area_editing_controller.h"
#include "connection_controller.h"
#include "main_window.h"
#include "option_scene.h"
#include "paint_scan.h"
#include "records.h"
#include "scan_recorder.h"
#include "sensor_core.h"
#include "sensor_state.h"
#include "serial_comm.h"
#include "user_prompts.h"
#include "view_window.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include <unistd.h>

using namespace fieldsmith;

namespace {

// Nothing may wait for a click in a benchmark.
class SilentPrompts final : public UserPrompts {
public:
    void about(QWidget *, const QString &, const QString &) override {}
    void warning(QWidget *, const QString &, const QString &) override {}
    void critical(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &, const QString &) override {}
    int question(QWidget *, const QString &, const QString &, const QStringList &) override { return 0; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

struct Live {
    std::unique_ptr<Records> records = std::make_unique<Records>();
    MainWindow window{*records};
    QUdpSocket sensor;
    sim::SensorCore core{sim::SensorState::factoryDefault(0), 0};
    QByteArray packets[sim::SensorCore::CloudPacketsPerRevolution];
    int applied = 0;
    int arrivals = 0;
    QImage image;

    Live()
    {
        window.resize(1203, 752);
        window.show();
        ScanBuffers &scan = records->scanBuffers;
        scan.LinkType = 1;
        scan.EthernetMode = 1;
        window.OpenDispCloudSlot();
        window.areaEditing()->optionScene()->paintOutline()->show();
        sensor.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QUdpSocket *link = window.connection()->udpSocket();
        link->connectToHost(QHostAddress::LocalHost, sensor.localPort());
        link->waitForConnected(1000);
        QObject::connect(window.connection()->link(), &SERIAL_COMM::ReceiveScanfData, [this] { ++applied; });
        // After the link's own connection: counted once the link has taken the datagram.
        QObject::connect(link, &QUdpSocket::readyRead, [this] { ++arrivals; });
        for (int i = 0; i < sim::SensorCore::CloudPacketsPerRevolution; ++i)
            packets[i] = core.cloudPacket(i, 0.0);
        image = QImage(window.form()->graphicsView->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // One revolution sent by the sensor and taken in by the window's event loop.
    void receive()
    {
        // Packet by packet, as a sensor spreads them over the revolution: a receive pass applies
        // one "Cloud" per arrival.
        // The link announces the revolution with its last packet.
        const quint16 port = window.connection()->udpSocket()->localPort();
        const int revolution = applied + 1;
        for (const QByteArray &p : packets) {
            const int arrival = arrivals + 1;
            sensor.writeDatagram(p, QHostAddress::LocalHost, port);
            while (arrivals < arrival)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        while (applied < revolution)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void paint()
    {
        image.fill(Qt::white);
        window.form()->graphicsView->viewport()->render(&image);
    }
};

// Floor: the points of a revolution drawn with one bare call in the view's transform, into an
// image of the view's size.
struct BareDraw {
    QPolygon points;
    QTransform transform;
    double scale = 1;
    QImage image;

    explicit BareDraw(Live &live)
    {
        const ScanBuffers &scan = live.records->scanBuffers;
        for (int i = 0; i < scan.CloudPointCount; ++i)
            points << QPoint(scan.CloudDistanceX[i], scan.CloudDistanceY[i]);
        ViewWindow *view = live.window.form()->graphicsView;
        transform = view->viewportTransform();
        scale = view->viewScale();
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void draw()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setWorldTransform(transform);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QBrush(Qt::green), 2 / scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPoints(points);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The window's revolution beside the floor's, in turns within one run; the medians and their
// ratio are reported as counters. With `paintWhole` every revolution is also painted in full into
// an image; without it the window repaints on its own schedule, as it does for the user.
void runBesideFloor(benchmark::State &state, bool paintWhole)
{
    SilentPrompts silent;
    UserPrompts *previous = setPrompts(&silent);
    {
        Live live;
        live.receive();
        BareDraw floor(live);
        QVector<double> programMs, floorMs, programCpuMs, floorCpuMs, pairRatios;
        QElapsedTimer clock;
        for (auto _ : state) {
            double cpu = threadCpuMs();
            clock.start();
            live.receive();
            if (paintWhole) {
                live.paint();
                benchmark::DoNotOptimize(live.image.constBits());
            }
            const double program = clock.nsecsElapsed() / 1e6;
            programCpuMs << threadCpuMs() - cpu;
            cpu = threadCpuMs();
            clock.start();
            floor.draw();
            floorMs << clock.nsecsElapsed() / 1e6;
            floorCpuMs << threadCpuMs() - cpu;
            programMs << program;
            pairRatios << program / floorMs.last();
            state.SetIterationTime(program / 1000);
        }
        state.counters["points"] = live.records->scanBuffers.CloudPointCount;
        state.counters["program_ms"] = median(programMs);
        state.counters["floor_ms"] = median(floorMs);
        state.counters["ratio"] = median(programMs) / median(floorMs);
        // Each revolution against the floor's draw right after it: steadier where the machine's
        // speed drifts during the run.
        state.counters["pair_ratio"] = median(pairRatios);
        // The GUI thread's CPU time, which other work on the machine disturbs less.
        state.counters["cpu_ratio"] = median(programCpuMs) / median(floorCpuMs);
    }
    setPrompts(previous);
}

// Every revolution received, applied and then painted in full into an image of the view's size.
void BM_LiveCloudRevolution(benchmark::State &state) { runBesideFloor(state, true); }

// The window left to itself: the scene repaints the shown view on its own schedule.
void BM_LiveCloudAsScheduled(benchmark::State &state) { runBesideFloor(state, false); }

// The floor alone.
void BM_BareDrawPoints(benchmark::State &state)
{
    SilentPrompts silent;
    UserPrompts *previous = setPrompts(&silent);
    {
        Live live;
        live.receive();
        BareDraw floor(live);
        for (auto _ : state)
            floor.draw();
        state.counters["points"] = floor.points.size();
    }
    setPrompts(previous);
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) / 1024 : -1;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// A real event loop: processEvents with a time limit drops WaitForMoreEvents and would spin, counting
// its own polling as the window's busy time.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The emulator as its own process streams at range(0) revolutions per second for range(1) seconds
// into the window connected over UDP: the share of the GUI thread's time spent busy, the
// revolutions that arrived, and the resident memory after connecting, after the first minute,
// at its highest and at the end. With range(2) 1 the window records the drive meanwhile, as
// Connections > Record does: the busy share beside the run without recording is what recording
// costs. A soak: FIELDSMITH_STREAM_SECONDS=1800 with --benchmark_filter=StreamFromEmulator/30/60/0.
void BM_StreamFromEmulator(benchmark::State &state)
{
    const int hz = static_cast<int>(state.range(0));
    // FIELDSMITH_STREAM_SECONDS lengthens the run, for the memory of a long monitoring session.
    const int seconds = qEnvironmentVariableIntValue("FIELDSMITH_STREAM_SECONDS") > 0
        ? qEnvironmentVariableIntValue("FIELDSMITH_STREAM_SECONDS")
        : static_cast<int>(state.range(1));
    SilentPrompts silent;
    UserPrompts *previous = setPrompts(&silent);
    QProcess emulator;
    emulator.start(QStringLiteral(FIELDSMITH_EMULATOR_PATH),
                   {"--tcp", "0", "--udp", "0", "--discovery", "0", "--stream-hz", QString::number(hz)});
    quint16 port = 0;
    QByteArray printed;
    while (!port && emulator.waitForReadyRead(5000)) {
        printed += emulator.readAllStandardOutput();
        for (const QByteArray &line : printed.split('\n'))
            if (line.startsWith("udp 127.0.0.1:"))
                port = static_cast<quint16>(line.mid(14).trimmed().toUInt());
    }
    if (!port) {
        state.SkipWithError("the emulator did not start");
        setPrompts(previous);
        return;
    }
    {
        auto records = std::make_unique<Records>();
        MainWindow window(*records);
        window.resize(1203, 752);
        window.show();
        ConnectionController *connection = window.connection();
        window.OpenDispCloudSlot();
        NetworkEndpoints endpoints;
        endpoints.sensorPort = port;
        connection->setEndpoints(endpoints);
        connection->CreatEthnertModeSignalSlot(QStringLiteral("MODE: UDP"));
        connection->CreatEthernetPort(QStringLiteral("127.0.0.1"));
        runEventsFor(3000);  // connected, the design read, the stream running
        int revolutions = 0;
        QObject::connect(connection->link(), &SERIAL_COMM::ReceiveScanfData, [&revolutions] { ++revolutions; });
        QTemporaryDir folder;
        ScanRecorder recorder;
        QString error;
        if (state.range(2) == 1
            && !recorder.start(connection->link(), records->scanBuffers, 0, folder.filePath(QStringLiteral("drive.fsrec")), &error)) {
            state.SkipWithError("cannot record");
            return;
        }
        const long rssStart = residentKb();
        long rssAfterFirstMinute = -1;
        long rssHighest = rssStart;
        const double cpuStart = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // In slices of at most a minute: the memory after the first minute is the base that a
        // long session must not grow from, and the highest sample shows growth that went back.
        for (auto _ : state) {
            for (int done = 0; done < seconds;) {
                const int slice = qMin(60, seconds - done);
                runEventsFor(slice * 1000);
                done += slice;
                const long rss = residentKb();
                rssHighest = qMax(rssHighest, rss);
                if (rssAfterFirstMinute < 0 && done >= 60)
                    rssAfterFirstMinute = rss;
            }
        }
        const double elapsed = wall.elapsed() / 1000.0;
        const long rssEnd = residentKb();
        state.counters["busy_share"] = (threadCpuSeconds() - cpuStart) / elapsed;
        state.counters["revolutions_per_s"] = revolutions / elapsed;
        state.counters["rss_start_kb"] = static_cast<double>(rssStart);
        state.counters["rss_end_kb"] = static_cast<double>(rssEnd);
        state.counters["rss_highest_kb"] = static_cast<double>(rssHighest);
        if (rssAfterFirstMinute >= 0) {
            state.counters["rss_after_1min_kb"] = static_cast<double>(rssAfterFirstMinute);
            state.counters["growth_after_1min_kb"] = static_cast<double>(rssEnd - rssAfterFirstMinute);
        }
        if (recorder.isRecording())
            state.counters["recorded_mb_per_min"] = recorder.bytesWritten() / 1e6 / elapsed * 60;
        recorder.stop();
        connection->CloseSerialPort();
    }
    emulator.terminate();
    emulator.waitForFinished(5000);
    setPrompts(previous);
}

} // namespace

BENCHMARK(BM_StreamFromEmulator)
    ->Args({10, 10, 0})
    ->Args({30, 60, 0})
    ->Args({30, 60, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LiveCloudRevolution)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCloudAsScheduled)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDrawPoints)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the search of the dialogs could leave the machine: keep it on loopback.
    if (qEnvironmentVariableIsEmpty("FIELDSMITH_DISCOVERY_TARGET"))
        qputenv("FIELDSMITH_DISCOVERY_TARGET", "127.0.0.1:9");
    // The window restores and saves its layout and preferences: a throw-away settings folder keeps
    // the user's own out of it, and every run starts from the same default layout.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
