// The receive pass at work on an Ethernet link, beside floors measured in the same run on the same
// bytes:
// - BM_ReceivePass: 50000 bytes of a streaming session (one revolution of "Cloud" packets after
//   another, with the IO exchange, an area read and the parameter replies in between) arriving in
//   TCP-sized pieces, every frame cut and applied. Floor: BM_ReceiveFloorMemcpy, a memcpy of the
//   same 50000 bytes.
// - BM_CloudApply: one 450-point packet placed into the clouds (two polar conversions a point).
//   Floor: BM_CloudFloorMemcpy, a memcpy of the packet's point bytes.

#include "area_model.h"
#include "frame_codec.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "serial_comm.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace fieldsmith;

namespace {

constexpr int kBufferBytes = 50000;
constexpr int kPiece = 1460;  // one TCP segment
constexpr int kPointsPerPacket = 450;

void put16(QByteArray &f, int at, int v)
{
    f[at] = static_cast<char>((v >> 8) & 0xFF);
    f[at + 1] = static_cast<char>(v & 0xFF);
}

QByteArray sealedFrame(const char *tag, int length)
{
    QByteArray f(length, '\0');
    std::memcpy(f.data(), tag, 5);
    return f;
}

QByteArray sealed(QByteArray f)
{
    sealFrame(f);
    return f;
}

// 45 degrees of a revolution at 0.1 degree: a wall at about 3 m with some texture.
QByteArray cloudPacket(int startAngle)
{
    QByteArray f = sealedFrame("Cloud", frame::CloudHeaderLength + 4 * kPointsPerPacket);
    put16(f, 6, startAngle);
    put16(f, 8, startAngle + 45);
    put16(f, 10, kPointsPerPacket);
    for (int i = 0; i < kPointsPerPacket; ++i) {
        const int d = 3000 + (i * 37) % 400, v = 800 + (i * 53) % 900;
        uchar *p = reinterpret_cast<uchar *>(f.data()) + frame::CloudHeaderLength + 4 * i;
        p[0] = d & 0xFF, p[1] = d >> 8, p[2] = v & 0xFF, p[3] = v >> 8;
    }
    return f;
}

QByteArray areaReply(int group)
{
    QByteArray f = sealedFrame("RArea", frame::AreaFrameLength);
    f[5] = static_cast<char>(group);
    put16(f, 14, Polygon);
    put16(f, 16, 20);
    for (int i = 0; i < 20; ++i) {
        put16(f, 62 + 4 * i, 100 * i - 1000);
        put16(f, 64 + 4 * i, 500 + 10 * i);
    }
    put16(f, 30, Arc);
    put16(f, 32, 2);
    put16(f, 34, static_cast<quint16>(-30));
    put16(f, 36, 120);
    put16(f, 38, 2500);
    return sealed(f);
}

struct Session {
    QByteArray bytes;
    int revolutions = 0;
    int ioReplies = 0;
};

// Frames in the order a busy session could deliver them, up to 50000 bytes.
Session makeSession()
{
    Session s;
    const QByteArray simu = sealed(sealedFrame("WSimu", frame::SimuReplyLength));
    const QByteArray para = sealed(sealedFrame("RPara", frame::ParameterFrameLength));
    const QByteArray cases = sealed(sealedFrame("RCase", frame::CaseFrameLength));
    QByteArray status = sealedFrame("WArea", frame::StatusReplyLength);
    status = sealed(status);
    int packet = 0, group = 0;
    for (;;) {
        QByteArray next;
        switch (packet % 9) {
        case 6: next = simu; break;
        case 7: next = (group % 2 == 0) ? areaReply(group) : status; ++group; break;
        case 8: next = (packet % 2) ? para : cases; break;
        default: next = cloudPacket(45 + 45 * (packet % 9)); break;
        }
        if (s.bytes.size() + next.size() > kBufferBytes)
            break;
        s.bytes += next;
        if (next.startsWith("Cloud") && next.mid(8, 2) == QByteArray("\x01\x3B", 2))  // ends at 315
            ++s.revolutions;
        if (next.startsWith("WSimu"))
            ++s.ioReplies;
        ++packet;
    }
    // The rest of the 50000 bytes: line noise before the next frame.
    s.bytes += QByteArray(kBufferBytes - s.bytes.size(), '\x55');
    return s;
}

struct Records {
    std::unique_ptr<ScanBuffers> scan = std::make_unique<ScanBuffers>();
    std::unique_ptr<AreaModel> areas = std::make_unique<AreaModel>();
    SensorParameters parameters;
};

void BM_ReceivePass(benchmark::State &state)
{
    const Session session = makeSession();
    Records records;
    records.scan->LinkType = 1;
    int revolutions = 0, ioReplies = 0;
    for (auto _ : state) {
        // A fresh link each time, as after a new connection.
        state.PauseTiming();
        auto comm = std::make_unique<SERIAL_COMM>(nullptr, nullptr, nullptr, records.scan.get(),
                                                  records.areas.get(), &records.parameters);
        comm->SetMaxRange(2);
        QObject::connect(comm.get(), &SERIAL_COMM::ReceiveScanfData, [&] { ++revolutions; });
        QObject::connect(comm.get(), &SERIAL_COMM::IOPortSignals, [&] { ++ioReplies; });
        state.ResumeTiming();

        for (int at = 0; at < session.bytes.size(); at += kPiece)
            comm->receiveBytes(QByteArray::fromRawData(session.bytes.constData() + at,
                                                       qMin(kPiece, session.bytes.size() - at)));
        // One reply of each kind per pass: the rest is taken by the passes of later arrivals.
        int before;
        do {
            before = comm->receiveBuffer().size();
            comm->receiveBytes(QByteArray());
        } while (comm->receiveBuffer().size() != before);

        state.PauseTiming();
        comm.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<int>(state.iterations());
    if (revolutions != runs * session.revolutions || ioReplies != runs * session.ioReplies)
        state.SkipWithError("not every frame was applied");
    state.SetBytesProcessed(state.iterations() * kBufferBytes);
    state.counters["revolutions_per_buffer"] = session.revolutions;
}
BENCHMARK(BM_ReceivePass)->Unit(benchmark::kMicrosecond);

void BM_ReceiveFloorMemcpy(benchmark::State &state)
{
    const Session session = makeSession();
    QByteArray target(kBufferBytes, '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), session.bytes.constData(), kBufferBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBufferBytes);
}
BENCHMARK(BM_ReceiveFloorMemcpy)->Unit(benchmark::kMicrosecond);

void BM_CloudApply(benchmark::State &state)
{
    const QByteArray packet = cloudPacket(90);
    Records records;
    for (auto _ : state) {
        applyCloudPacket(packet, *records.scan, 24000);
        benchmark::DoNotOptimize(records.scan->CloudDistanceX);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointsPerPacket);
}
BENCHMARK(BM_CloudApply);

void BM_CloudFloorMemcpy(benchmark::State &state)
{
    const QByteArray packet = cloudPacket(90);
    Records records;
    for (auto _ : state) {
        std::memcpy(records.scan->CloudDistanceX, packet.constData() + frame::CloudHeaderLength,
                    4 * kPointsPerPacket);
        benchmark::DoNotOptimize(records.scan->CloudDistanceX);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointsPerPacket);
}
BENCHMARK(BM_CloudFloorMemcpy);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
