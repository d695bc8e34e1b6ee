/*
 * Builds the emulated sensor's replies and stream packets from its stored state and a scene that
 * gives distance and intensity by angle and time. answer dispatches on the command: reads
 * serialise state_, writes store into it, and scans sample the scene through distanceAt and
 * intensityAt. Stream packets are sampled the same way; noteStreamed gathers those sent into
 * revolutions, and outputStates prefers a recent one over a fresh scan. Frames are read at fixed
 * offsets, so a request must be complete before it comes in.
 */
#include "sensor_core.h"

#include "device_type.h"
#include "output_evaluation.h"
#include "polar.h"
#include "recorded_scene.h"

#include <QPainterPath>

#include <cmath>

namespace fieldsmith::sim {

namespace {
constexpr int kCloudSpanDegrees = 45;
constexpr int kFirstCloudAngle = 45;

QByteArray withTag(const char *tag)
{
    return QByteArray(tag, TagLength);
}
} // namespace

SimulationRequest SimulationRequest::fromFrame(const QByteArray &frame)
{
    SimulationRequest s;
    s.mode = static_cast<uint8_t>(frame[5]);
    s.inputs = static_cast<uint8_t>(frame[6]);
    s.steerDegree = readI16(frame, 7);
    s.speed = readI16(frame, 9);
    s.operationMode = readI16(frame, 11);
    s.outputSimulation = frame.at(13) != 0;
    s.outputs = static_cast<uint8_t>(frame[14]);
    s.fault = frame.at(15) != 0;
    return s;
}

SensorCore::SensorCore(SensorState state, int deviceType)
    : state_(std::move(state)),
      deviceType_(deviceType),
      scene_(deviceTypeInfo(deviceType).scanClamp)
{
}

// Defined here because the header only forward-declares RecordedScene, and unique_ptr needs the
// complete type to delete it.
SensorCore::~SensorCore() = default;

// Opens the recording in a local first, so a failure leaves the scene served until now in place.
bool SensorCore::replay(const QString &path, QString *error)
{
    auto scene = std::make_unique<RecordedScene>();
    if (!scene->open(path, error))
        return false;
    recorded_ = std::move(scene);
    return true;
}

uint16_t SensorCore::distanceAt(double degrees, double seconds) const
{
    return recorded_ ? recorded_->distance(degrees, seconds) : scene_.distance(degrees, seconds);
}

uint16_t SensorCore::intensityAt(double degrees, double seconds) const
{
    return recorded_ ? recorded_->intensity(degrees, seconds) : scene_.intensity(degrees, seconds);
}

void SensorCore::noteStreamed(const QByteArray &packet, double seconds)
{
    // A revolution is taken only when addPacket reports true; until then the earlier one and its
    // time stay, and outputStates goes on using them.
    if (streamed_.addPacket(packet)) {
        lastRevolution_ = streamed_.take();
        lastRevolutionAt_ = seconds;
    }
}

// Compares the stored bytes with those the cached evaluator was built from, so a change made by
// WArea, by WCase or through the mutable state() is noticed without an invalidation call. The
// group must already be in range, and the reference holds only until that group is rebuilt.
const OutputEvaluator &SensorCore::evaluator(int group) const
{
    CachedEvaluator &e = evaluators_[group];
    if (!e.evaluator || e.area != state_.areas[group] || e.cases != state_.cases[group]) {
        e.area = state_.areas[group];
        e.cases = state_.cases[group];
        e.evaluator = std::make_shared<OutputEvaluator>(state_.decodedGroup(group), deviceType_);
    }
    return *e.evaluator;
}

QByteArray SensorCore::shortReply(const char *tag, int status) const
{
    QByteArray reply = withTag(tag);
    reply.append(static_cast<char>(status));
    appendCrc(reply);
    return reply;
}

// The words are collected and range-checked as a full set before state_ is touched, so one bad
// word refuses the write and the old parameters stay whole.
int SensorCore::acceptParameters(const QByteArray &frame)
{
    std::array<uint16_t, SensorState::ParameterCount> words{};
    for (int w = 0; w <= 16; ++w)
        words[w] = readU16(frame, 5 + 2 * w);
    // Word 16 ends at byte 38 and word 17 begins at 41. The two bytes passed over are where the
    // RPara reply carries the short form of the address.
    words[17] = readU16(frame, 41);
    words[18] = readU16(frame, 43);
    words[19] = readU16(frame, 45);
    words[20] = readU16(frame, 47);
    words[21] = readU16(frame, 49);
    for (int w = 0; w < SensorState::ParameterCount; ++w) {
        if (!parameterInRange(w, words[w]))
            return 1;
    }
    state_.parameters = words;
    return 0;
}

int SensorCore::acceptArea(const QByteArray &frame)
{
    const int group = static_cast<uint8_t>(frame[5]);
    if (group >= GroupCount)
        return 1;
    // The words at 14, 30 and 46 must not exceed Ratio; checking before the store leaves a refused
    // group as it was.
    for (int k = 0; k < 3; ++k) {
        if (readU16(frame, 14 + 16 * k) > Ratio)
            return 1;
    }
    state_.areas[group] = frame.mid(AreaBodyOffset, AreaBodyLength);
    return 0;
}

// Unlike the other two writes, this one checks no values, so 0 is its only result.
int SensorCore::acceptCases(const QByteArray &frame)
{
    for (int g = 0; g < GroupCount; ++g) {
        for (int w = 0; w < 5; ++w)
            state_.cases[g][w] = readI16(frame, 5 + CaseEntryLength * g + 2 * w);
    }
    return 0;
}

std::optional<QByteArray> SensorCore::answer(const Request &request, double seconds)
{
    const QByteArray &in = request.frame;
    const char *tag = requestLayout(request.command).tag;
    switch (request.command) {
    case Command::RBoot:
        return shortReply(tag, 0);
    case Command::RPrda: {
        QByteArray reply = withTag(tag);
        const ProductInfo &p = state_.product;
        for (uint16_t v : {p.modelCode, p.firmware, p.serialNumber, p.year, p.month, p.day})
            appendU16(reply, v);
        appendCrc(reply);
        return reply;
    }
    case Command::RPara: {
        QByteArray reply = withTag(tag);
        const auto &w = state_.parameters;
        for (int k = 0; k <= 16; ++k)
            appendU16(reply, w[k]);
        appendU16(reply, w[21]);  // short form of the address: third and fourth octet
        for (int k = 17; k <= 21; ++k)
            appendU16(reply, w[k]);
        reply.append(QByteArray(14, '\0'));
        appendCrc(reply);
        return reply;
    }
    case Command::WPara:
    case Command::WArea:
    case Command::WCase: {
        int status = writeStatus_;
        if (status == 0) {
            status = request.command == Command::WPara  ? acceptParameters(in)
                     : request.command == Command::WArea ? acceptArea(in)
                                                         : acceptCases(in);
        }
        return shortReply(tag, status);
    }
    case Command::RArea: {
        const int group = static_cast<uint8_t>(in[5]);
        QByteArray reply = withTag(tag);
        reply.append(in[5]);
        reply.append(group < GroupCount ? state_.areas[group] : QByteArray(AreaBodyLength, '\0'));
        appendCrc(reply);
        return reply;
    }
    case Command::RCase: {
        QByteArray reply = withTag(tag);
        for (const auto &entry : state_.cases) {
            for (int16_t v : entry)
                appendU16(reply, static_cast<uint16_t>(v));
        }
        appendCrc(reply);
        return reply;
    }
    case Command::RScan:
    case Command::RStre: {
        QByteArray reply = withTag(tag);
        const QVector<uint16_t> values = request.command == Command::RScan ? scanDistances(seconds)
                                                                            : scanIntensities(seconds);
        for (uint16_t v : values)
            appendU16(reply, v);
        // Scan replies carry no CRC. SensorEmulator::receive names the same two commands for that
        // reason, so both places must change together.
        return reply;
    }
    case Command::WSimu: {
        lastSimulation_ = SimulationRequest::fromFrame(in);
        const int inport = inputStates(lastSimulation_);
        // Without output simulation, inport serves as the group number: a case simulation that
        // matches group 3 gives inport 3, and the outputs are those of group 3.
        const int outport = lastSimulation_.outputSimulation ? (lastSimulation_.outputs & 0x07)
                                                             : outputStates(inport & 0x3F, seconds);
        QByteArray reply = withTag(tag);
        reply.append(static_cast<char>(inport));
        reply.append(static_cast<char>(lastSimulation_.fault ? 1 : 0));
        reply.append(static_cast<char>(outport));
        reply.append(QByteArray(3, '\0'));
        appendCrc(reply);
        return reply;
    }
    case Command::RAuto:
        return std::nullopt;
    }
    return std::nullopt;
}

int SensorCore::cloudPointsPerRevolution() const
{
    // SensorScanAngle: 0 -> 0.1 degree, 1 -> 0.2 degree over the 270 degrees of the field.
    return state_.parameters[18] == 1 ? 1350 : 2700;
}

QByteArray SensorCore::cloudPacket(int index, double seconds) const
{
    const int start = kFirstCloudAngle + kCloudSpanDegrees * index;
    const int end = start + kCloudSpanDegrees;
    // With 2700 points a packet holds 450 at steps of 0.1 degree, with 1350 it holds 225 at 0.2.
    // Index 2 covers stream angles 135 to 180, and 180 itself is left to the next packet.
    const int count = cloudPointsPerRevolution() / CloudPacketsPerRevolution;
    const double step = static_cast<double>(kCloudSpanDegrees) / count;
    QByteArray packet = withTag("Cloud");
    packet.append(static_cast<char>(index));
    appendU16(packet, static_cast<uint16_t>(start));
    appendU16(packet, static_cast<uint16_t>(end));
    appendU16(packet, static_cast<uint16_t>(count));
    packet.reserve(CloudHeaderLength + 4 * count);
    for (int i = 0; i < count; ++i) {
        // Stream angles count from the blind quarter: stream angle a is model angle a - 90.
        const double model = start + i * step - 90.0;
        const uint16_t d = distanceAt(model, seconds);
        const uint16_t v = intensityAt(model, seconds);
        packet.append(static_cast<char>(d & 0xFF));
        packet.append(static_cast<char>(d >> 8));
        packet.append(static_cast<char>(v & 0xFF));
        packet.append(static_cast<char>(v >> 8));
    }
    return packet;
}

QVector<uint16_t> SensorCore::scanDistances(double seconds) const
{
    QVector<uint16_t> values(ScanValueCount);
    // The last value, k = 539, falls on 225 degrees, so the angles rise with k; outputStates has
    // to reverse this order.
    for (int k = 0; k < ScanValueCount; ++k)
        values[k] = distanceAt(-44.5 + 0.5 * k, seconds);
    return values;
}

QVector<uint16_t> SensorCore::scanIntensities(double seconds) const
{
    QVector<uint16_t> values(ScanValueCount);
    for (int k = 0; k < ScanValueCount; ++k)
        values[k] = intensityAt(-44.5 + 0.5 * k, seconds);
    return values;
}

// Mode 1 yields the given input bits, mode 2 a group number; if no case matches, mode 2 falls back
// to the sensor's own lines, as mode 0 does. The bounds of steer and speed are inclusive, so where
// two cases share a limit the lower group wins.
int SensorCore::inputStates(const SimulationRequest &simulation) const
{
    if (simulation.mode == 1)
        return simulation.inputs & 0x3F;
    if (simulation.mode == 2) {
        // The first group whose case channel holds the vehicle state is the one the sensor uses.
        for (int g = 0; g < GroupCount; ++g) {
            const auto &c = state_.cases[g];
            if (c[0] <= simulation.steerDegree && simulation.steerDegree <= c[1] && c[2] <= simulation.speed
                && simulation.speed <= c[3] && c[4] == simulation.operationMode)
                return g;
        }
    }
    return inputs_;
}

int SensorCore::outputStates(int group, double seconds) const
{
    if (group < 0 || group >= GroupCount)
        return 0;
    // A revolution completed at 10.0 still counts at 11.0 but not at 11.5, when the scan is
    // sampled anew.
    if (!lastRevolution_.segments.isEmpty() && seconds - lastRevolutionAt_ <= 1.0)
        return evaluator(group).outputs(lastRevolution_);
    // Polled: the values as the link stores them, the last one received first.
    MeasuredRevolution polled;
    polled.polled = true;
    polled.segments.resize(1);
    const QVector<uint16_t> d = scanDistances(seconds);
    // Runs backwards so that value 0 is the one at 225 degrees and value i lies at 225 - i / 2,
    // the order RecordedScene also expects of polled revolutions.
    for (int i = d.size() - 1; i >= 0; --i)
        polled.segments[0].distance << d[i];
    polled.segments[0].intensity.fill(0, d.size());
    return evaluator(group).outputs(polled);
}

} // namespace fieldsmith::sim
