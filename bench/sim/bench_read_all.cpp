// Reading everything from the emulated sensor over TCP loopback with the program's own timings,
// beside the scheduler's floor: 66 exchanges that each wait for a 20 ms tick, measured in the same
// run as 66 ticks of a bare 20 ms timer.
#include "area_model.h"
#include "scan_buffers.h"
#include "sensor_emulator.h"
#include "sensor_parameters.h"
#include "serial_comm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <memory>

using namespace fieldsmith;

namespace {
constexpr int kExchanges = 66;  // 64 groups, the case channels, the parameters

// Counts kExchanges ticks of one timer in a local event loop and quits on the last. The clock
// starts just before the timer, so the first interval counts too: at 20 ms the ideal result is 66
// x 20 = 1320 ms, and what the real timer adds shows in the returned value.
double schedulerFloorMs(int intervalMs)
{
    QTimer tick;
    tick.setInterval(intervalMs);
    int ticks = 0;
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++ticks == kExchanges)
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    tick.start();
    loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

void BM_ReadAllOverTcp(benchmark::State &state)
{
    sim::EmulatorOptions options;
    // Port 0 lets the system pick free ports, so a run does not collide with a program already
    // listening; the TCP port chosen is asked back through tcpPort() below.
    options.tcpPort = options.udpPort = options.discoveryPort = 0;
    sim::SensorEmulator emulator(options);
    QString error;
    if (!emulator.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    auto scan = std::make_unique<ScanBuffers>();
    scan->LinkType = 1;
    scan->EthernetMode = 0;
    auto areas = std::make_unique<AreaModel>();
    SensorParameters parameters;
    QSerialPort serial;
    QUdpSocket udp;
    QTcpSocket tcp;
    tcp.connectToHost(QHostAddress::LocalHost, emulator.tcpPort());
    if (!tcp.waitForConnected(5000)) {
        state.SkipWithError("cannot connect to the emulator");
        return;
    }
    const LinkTimings timings;
    StreamTransport serialLink(&serial), tcpLink(&tcp);
    DatagramTransport udpLink(&udp);
    SERIAL_COMM link(&serialLink, &tcpLink, &udpLink, scan.get(), areas.get(), &parameters, timings);
    // The read is over at its first message ("Parameters Read OK" unless something failed).
    QEventLoop *waiting = nullptr;
    LinkMessage last;
    // Outside an iteration waiting is null, so a message that comes then only updates last and
    // quits nothing.
    QObject::connect(link.reports(), &LinkReports::message, [&](const LinkMessage &m) {
        last = m;
        if (waiting)
            waiting->quit();
    });

    const double floorMs = schedulerFloorMs(timings.schedulerMs);
    double totalMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        waiting = &loop;
        QElapsedTimer clock;
        clock.start();
        link.ReadSensorAllDataSlots();
        loop.exec();
        const double ms = clock.nsecsElapsed() / 1e6;
        // The loop dies at the end of this iteration, so a later message must not find a pointer
        // to it.
        waiting = nullptr;
        if (last.id != LinkMessage::ParametersReadOk) {
            state.SkipWithError(qPrintable(linkMessageText(last)));
            break;
        }
        // UseManualTime takes this value, in seconds, in place of the library's own clock.
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
    }
    // The lower bound of 1 keeps the division defined when no iteration was counted.
    const double meanMs = totalMs / qMax<int64_t>(1, state.iterations());
    state.counters["floor_ms"] = floorMs;
    state.counters["nominal_floor_ms"] = kExchanges * timings.schedulerMs;
    state.counters["read_all_ms"] = meanMs;
    state.counters["ratio"] = meanMs / floorMs;
}
BENCHMARK(BM_ReadAllOverTcp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // The event loops and timers of the benchmark need the application object, so it exists before
    // any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
