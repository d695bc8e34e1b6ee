// A design tested against a ten-minute recorded drive of the emulator's scene at 30 revolutions
// per second, as `fieldsmith-cli evaluate` does it. The floor is reading and decoding every
// revolution of the same file without judging it, measured in the same run.
#include "design.h"
#include "drive_evaluation.h"
#include "recording_file.h"
#include "revolution_frames.h"
#include "sensor_core.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace fieldsmith;

namespace {

constexpr int kRevolutionsPerSecond = 30;
constexpr int kMinutes = 10;

// One minute of the scene, revolution by revolution; then the same minute nine times more, each
// copy later by a minute: a ten-minute file, written in seconds.
struct TenMinutes {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("ten.fsrec"));
    Design design;

    TenMinutes()
    {
        sim::SensorCore core(sim::SensorState::factoryDefault(0), 0);
        design.deviceType = 0;
        design.groups[0] = core.state().decodedGroup(0);
        QVector<MeasuredRevolution> minute;
        RevolutionAssembler assembler;
        for (int n = 0; n < 60 * kRevolutionsPerSecond; ++n) {
            for (int k = 0; k < sim::SensorCore::CloudPacketsPerRevolution; ++k) {
                if (assembler.addPacket(core.cloudPacket(k, double(n) / kRevolutionsPerSecond)))
                    minute.append(assembler.take());
            }
        }
        RecordingWriter writer;
        QString error;
        writer.open(path, RecordingHeader(), &error);
        for (int m = 0; m < kMinutes; ++m) {
            for (int n = 0; n < minute.size(); ++n) {
                const auto t = static_cast<uint32_t>((m * 60.0 + double(n) / kRevolutionsPerSecond) * 1000);
                writer.addRevolution(t, minute[n]);
                if (n % 6 == 0)
                    writer.addIo(t, 0, 0);
            }
        }
    }
};

TenMinutes &drive()
{
    static TenMinutes d;
    return d;
}

void BM_EvaluateTenMinutes(benchmark::State &state)
{
    RecordingFile file;
    QString error;
    file.open(drive().path, &error);
    int trips = 0;
    for (auto _ : state) {
        const DriveEvaluation e = evaluateDrive(file, drive().design, 0);
        trips = e.trips[0].size() + e.trips[1].size() + e.trips[2].size();
        benchmark::DoNotOptimize(e.bits.constData());
    }
    state.counters["revolutions"] = file.revolutionCount();
    state.counters["trips"] = trips;
    state.counters["file_mb"] = QFileInfo(drive().path).size() / 1e6;
}

// Floor: every revolution read and decoded, nothing judged.
void BM_DecodeTenMinutes(benchmark::State &state)
{
    RecordingFile file;
    QString error;
    file.open(drive().path, &error);
    for (auto _ : state) {
        MeasuredRevolution r;
        int steps = 0;
        for (int n = 0; n < file.revolutionCount(); ++n) {
            file.revolution(n, &r, &error);
            steps += r.stepCount();
        }
        benchmark::DoNotOptimize(steps);
    }
}

} // namespace

BENCHMARK(BM_EvaluateTenMinutes)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_DecodeTenMinutes)->Unit(benchmark::kSecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    drive();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
