#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The sensor's side of the wire: what a sensor accepts and how it answers. Written apart from the
// tool's codec on purpose, so a mistake on one side shows up as a failed exchange with the other.
namespace fieldsmith::sim {

enum class Command {
    RBoot,
    RPrda,
    RPara,
    WPara,
    RArea,
    WArea,
    RCase,
    WCase,
    RScan,
    RStre,
    RAuto,
    WSimu,
};

struct RequestLayout {
    const char *tag;
    int length;
    Command command;
};

constexpr int TagLength = 5;
constexpr int RequestKindCount = 12;
const RequestLayout *requestLayouts();  // RequestKindCount entries
const RequestLayout &requestLayout(Command command);

// Reply frame sizes the sensor sends.
constexpr int ShortReplyLength = 8;    // RBoot, WPara, WArea, WCase
constexpr int ProductReplyLength = 19;
constexpr int ParameterFrameLength = 67;
constexpr int AreaFrameLength = 1264;
constexpr int CaseFrameLength = 647;
constexpr int ScanReplyLength = 1085;
constexpr int SimulationReplyLength = 13;
constexpr int CloudHeaderLength = 12;

constexpr int GroupCount = 64;
constexpr int ScanValueCount = 540;
constexpr int AreaBodyOffset = 6;                            // first byte after the group index
constexpr int AreaBodyLength = AreaFrameLength - 2 - AreaBodyOffset;  // 1256 bytes kept per group
constexpr int CaseEntryLength = 10;

uint16_t crc16Modbus(const char *data, int length);
// Appends the CRC of everything in the frame so far, low byte first.
void appendCrc(QByteArray &frame);
bool crcMatches(const QByteArray &frame);

inline uint16_t readU16(const QByteArray &bytes, int offset)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(bytes[offset]) << 8)
                                 | static_cast<uint8_t>(bytes[offset + 1]));
}
inline int16_t readI16(const QByteArray &bytes, int offset)
{
    return static_cast<int16_t>(readU16(bytes, offset));
}
inline void writeU16(QByteArray &bytes, int offset, uint16_t value)
{
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}
inline void appendU16(QByteArray &bytes, uint16_t value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
}

struct Request {
    Command command;
    QByteArray frame;  // the whole request, CRC included
};

// Collects received bytes and hands out complete requests with a good CRC. Bytes that belong to
// no request are thrown away, and a frame whose CRC fails is taken for noise: the search goes on
// one byte after its tag, so a real request hidden behind noise is still found.
class RequestReader {
public:
    static constexpr int Capacity = 65536;

    void append(const QByteArray &bytes);
    std::optional<Request> next();
    int buffered() const { return buffer_.size(); }
    int rejected() const { return rejected_; }

private:
    QByteArray buffer_;
    int rejected_ = 0;
};

} // namespace fieldsmith::sim

namespace fieldsmith::sim {

// The answer to a discovery datagram, or nothing when it is not a search for a sensor.
// `etherMode` is the sensor's Ethernet mode word (0 TCP, 1 UDP), `port` the port of that transport.
std::optional<QByteArray> discoveryReply(const QByteArray &request, int etherMode, uint16_t port);

} // namespace fieldsmith::sim
