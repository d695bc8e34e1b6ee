#pragma once

#include "revolution_frames.h"
#include "sensor_protocol.h"
#include "sensor_state.h"
#include "synthetic_scene.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

namespace fieldsmith {
class OutputEvaluator;
class RecordingFile;
}

namespace fieldsmith::sim {

class RecordedScene;

// The IO simulation state a "WSimu" request carries.
struct SimulationRequest {
    int mode = 0;  // 1 input simulation, 2 case simulation, 0 neither
    int inputs = 0;
    int steerDegree = 0;
    int speed = 0;
    int operationMode = 0;
    bool outputSimulation = false;
    int outputs = 0;
    bool fault = false;

    static SimulationRequest fromFrame(const QByteArray &frame);
};

// The sensor itself, without transports: keeps the state and answers one request at a time.
class SensorCore {
public:
    SensorCore(SensorState state, int deviceType);
    ~SensorCore();

    SensorState &state() { return state_; }
    const SensorState &state() const { return state_; }
    int deviceType() const { return deviceType_; }
    const SyntheticScene &scene() const { return scene_; }

    // Status every write is answered with; anything but 0 refuses the write and stores nothing.
    void setWriteStatus(int status) { writeStatus_ = status; }
    // The sensor's own input lines, reported while no input or case simulation is on.
    void setInputs(int bits) { inputs_ = bits & 0x3F; }

    // The reply to one request with a good CRC, seen at scene time `seconds`; none for "RAuto".
    std::optional<QByteArray> answer(const Request &request, double seconds);

    // Serves the scan of a recorded drive instead of the synthetic scene, from its start and over
    // again; false with a message when the file cannot be read.
    bool replay(const QString &path, QString *error);

    // Stream packet `index` (0 to CloudPacketsPerRevolution - 1) of the revolution at `seconds`.
    static constexpr int CloudPacketsPerRevolution = 6;
    QByteArray cloudPacket(int index, double seconds) const;
    // A packet that went out on the stream at `seconds`: the outputs follow the last revolution
    // streamed, as a sensor's follow the revolution it last measured.
    void noteStreamed(const QByteArray &packet, double seconds);
    int cloudPointsPerRevolution() const;

    // 540 values, value k at model angle -44.5 + 0.5 k degrees, as "RScan"/"RStre" carry them.
    QVector<uint16_t> scanDistances(double seconds) const;
    QVector<uint16_t> scanIntensities(double seconds) const;

    // The group the sensor uses for a simulation state, and what its outputs then show: judged on
    // the last revolution streamed within the last second, else on the scan polled at `seconds`.
    int inputStates(const SimulationRequest &simulation) const;
    int outputStates(int group, double seconds) const;
    const SimulationRequest &lastSimulation() const { return lastSimulation_; }

private:
    QByteArray shortReply(const char *tag, int status) const;
    int acceptParameters(const QByteArray &frame);
    int acceptArea(const QByteArray &frame);
    int acceptCases(const QByteArray &frame);
    uint16_t distanceAt(double degrees, double seconds) const;
    uint16_t intensityAt(double degrees, double seconds) const;
    const OutputEvaluator &evaluator(int group) const;

    SensorState state_;
    int deviceType_;
    SyntheticScene scene_;
    int writeStatus_ = 0;
    int inputs_ = 0;
    SimulationRequest lastSimulation_;
    std::unique_ptr<RecordedScene> recorded_;
    RevolutionAssembler streamed_;
    MeasuredRevolution lastRevolution_;
    double lastRevolutionAt_ = -1e9;
    // Built from the stored group when first needed, and again when the group's bytes changed.
    struct CachedEvaluator {
        QByteArray area;
        std::array<int16_t, 5> cases{};
        std::shared_ptr<OutputEvaluator> evaluator;
    };
    mutable std::array<CachedEvaluator, GroupCount> evaluators_;
};

} // namespace fieldsmith::sim
