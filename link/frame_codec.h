#pragma once

// The sensor's wire format: CRC-16/MODBUS, the layout of every request and reply, cutting a reply
// out of the receive stream, and applying a decoded reply to the records. Plain functions and value
// types only (no QObject, no timers), so the tool, the sensor emulator, the tests and the fuzzer
// all share one definition of the bytes.
//
// Conventions of every frame: bytes 0-4 are the ASCII tag; numbers are 16-bit big-endian (except the
// point values of "Cloud", little-endian); a frame with a check sum ends with CRC-16/MODBUS over all
// bytes before it, low byte first. "RScan", "RStre" and "Cloud" carry no CRC.

#include "area_model.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QVector>

#include <array>
#include <cstdint>

namespace fieldsmith {

// ---------------------------------------------------------------------------------------------
// Command set

// The code `SERIAL_COMM` keeps in PendingCommand while the reply to a request is awaited.
// "RAuto" has none: the sensor does not answer it.
enum CommandCode : int {
    NoCommand = 0,
    CmdRPrda = 1,
    CmdRScan = 3,
    CmdRStre = 4,
    CmdRBoot = 5,
    CmdRArea = 6,
    CmdWArea = 7,
    CmdRPara = 8,
    CmdWPara = 9,
    CmdRCase = 10,
    CmdWCase = 11,
    CmdWSimu = 12,
};

// Every frame the sensor sends back, in the order the receive pass tries them.
enum class ReplyKind {
    RBoot,
    RPrda,
    RScan,
    Cloud,
    RStre,
    RArea,
    WArea,
    RPara,
    WPara,
    RCase,
    WCase,
    WSimu,
};

struct ReplyLayout {
    const char *tag;  // five ASCII letters
    int length;       // whole frame; 0 for "Cloud", whose length is in its header
    bool hasCrc;
};
const ReplyLayout &replyLayout(ReplyKind kind);

namespace frame {
constexpr int TagLength = 5;
constexpr int CrcLength = 2;
constexpr int MaxFrameLength = 1264;  // the largest request ("WArea"); the send buffer's size

// Requests and replies of fixed length.
constexpr int TagOnlyRequestLength = 7;  // "RBoot", "RPrda", "RPara", "RCase", "RScan", "RStre"
constexpr int RAreaRequestLength = 8;
constexpr int RAutoRequestLength = 8;
constexpr int StatusReplyLength = 8;     // "RBoot", "WPara", "WArea", "WCase" replies
constexpr int ParameterFrameLength = 67; // "WPara" request, "RPara" reply
constexpr int AreaFrameLength = 1264;    // "WArea" request, "RArea" reply
constexpr int CaseFrameLength = 647;     // "WCase" request, "RCase" reply
constexpr int ProductReplyLength = 19;   // "RPrda" reply
constexpr int ScanReplyLength = 1085;    // "RScan", "RStre" replies
constexpr int SimuRequestLength = 18;
constexpr int SimuReplyLength = 13;
constexpr int CloudHeaderLength = 12;    // "Cloud": header, then 4 bytes per point

// "RPara"/"WPara" offsets.
constexpr int ParaWordsOffset = 5;       // words 0-16, 2 bytes each
constexpr int ParaLeadingWords = 17;
constexpr int ParaShortAddressOffset = 39;
constexpr int ParaScanFerqOffset = 41;
constexpr int ParaScanAngleOffset = 43;
constexpr int ParaFilterOffset = 45;
constexpr int ParaAddressHighOffset = 47;
constexpr int ParaAddressLowOffset = 49;

// "RArea"/"WArea" offsets.
constexpr int AreaGroupOffset = 5;
constexpr int AreaWordsOffset = 6;       // group words 0-3
constexpr int AreaBlockOffset = 14;      // output block k at 14 + 16k
constexpr int AreaBlockLength = 16;
constexpr int AreaTableOffset = 62;      // vertex table k at 62 + 400k
constexpr int AreaTableLength = 400;
constexpr int AreaSlotsPerOutput = 100;  // 4 bytes a slot: X, Y signed 16-bit
// Within an output block.
constexpr int BlockShape = 0;
constexpr int BlockCount = 2;
constexpr int BlockArcStart = 4;
constexpr int BlockArcEnd = 6;
constexpr int BlockArcRadius = 8;
constexpr int BlockStraight = 10;
constexpr int BlockFan = 12;
constexpr int BlockRatio = 14;

// "RCase"/"WCase": entry g (five signed 16-bit group words 4-8) at 5 + 10g.
constexpr int CaseEntryOffset = 5;
constexpr int CaseEntryLength = 10;
} // namespace frame

// ---------------------------------------------------------------------------------------------
// Check sum

// CRC-16/MODBUS: initial 0xFFFF, reflected polynomial 0xA001, no final XOR.
quint16 crc16Modbus(const char *data, int size);
inline quint16 crc16Modbus(const QByteArray &bytes) { return crc16Modbus(bytes.constData(), bytes.size()); }

// True when the last two bytes of the frame hold the CRC of the rest, low byte first.
bool checkFrameCrc(const char *frame, int length);
inline bool checkFrameCrc(const QByteArray &frame) { return checkFrameCrc(frame.constData(), frame.size()); }

// Writes the CRC of bytes 0 .. size-3 into the last two bytes. For building frames.
void sealFrame(QByteArray &frame);

// Big-endian 16-bit access; the value written is the low 16 bits of `value`.
void putU16(QByteArray &frame, int offset, int value);
quint16 getU16(const char *frame, int offset);
qint16 getI16(const char *frame, int offset);

// ---------------------------------------------------------------------------------------------
// Requests (every one returned complete, CRC included)

QByteArray buildTagOnlyRequest(const char *tag);  // "RBoot", "RPrda", "RPara", "RCase", "RScan", "RStre"
QByteArray buildRAreaRequest(int group);          // group index in byte 5 (low byte)
QByteArray buildRAutoRequest(bool start);
QByteArray buildWParaRequest(const SensorParameters &parameters);
QByteArray buildWAreaRequest(int group, const AreaGroup &area);
QByteArray buildWCaseRequest(const QList<AreaGroup> &groups);  // the first 64 groups
QByteArray buildWSimuRequest(const AreaModel &model);          // from the simulation fields

// Arc fields as sent: whole degrees truncated toward zero from the single-precision angles of the
// two vertices (smaller first), and the radius of vertex 0 truncated. Two vertices that are exactly
// what the reader makes of some whole degrees and radius (an Arc read from a sensor) are sent with
// those, so reading and writing again never drifts.
struct ArcFields {
    qint16 startDegrees = 0;
    qint16 endDegrees = 0;
    quint16 radius = 0;
};
ArcFields arcFields(const QPoint &vertex0, const QPoint &vertex1);

// ---------------------------------------------------------------------------------------------
// Cutting replies out of the receive stream

enum class CutResult {
    NoFrame,   // tag absent or frame incomplete; the buffer is unchanged
    BadFrame,  // a whole frame was removed from the buffer but its CRC did not match: drop it
    Frame,     // a good frame was removed from the buffer and returned
};

// Takes the frame of `kind` at the first occurrence of its tag, once all of it has arrived.
CutResult cutFrame(QByteArray &buffer, ReplyKind kind, QByteArray &frameOut);

// ---------------------------------------------------------------------------------------------
// Replies decoded (each `frame` is a whole frame as cut, of the kind's length)

// Byte 5 of the "WPara", "WArea" and "WCase" replies: 0 accepted, 1 setting error, 2 flash error.
quint8 decodeStatus(const QByteArray &frame);

struct ProductInfo {
    quint16 modelCode = 0;
    quint16 firmware = 0;  // version x 100
    quint16 serialNumber = 0;
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
};
ProductInfo decodeProductInfo(const QByteArray &frame);

struct ParameterReply {
    std::array<quint16, frame::ParaLeadingWords> words{};  // words 0-16
    quint8 shortAddressHigh = 0;  // byte 39
    quint8 shortAddressLow = 0;   // byte 40
    quint16 scanFerq = 0;
    quint16 scanAngle = 0;
    quint16 filterLevel = 0;
    quint16 addressHigh = 0;      // bytes 47-48
    quint16 addressLow = 0;       // bytes 49-50
};
ParameterReply decodeParameterReply(const QByteArray &frame);
// A full address (first octet 192 to 223) is taken as it comes; otherwise the address becomes
// 192.168.(byte 39 | 1).(byte 40).
void applyParameterReply(const ParameterReply &reply, SensorParameters &parameters);

struct OutputBlock {
    quint16 shape = 0;  // the whole field; only its low byte is looked at
    quint16 count = 0;
    qint16 arcStart = 0;
    qint16 arcEnd = 0;
    quint16 arcRadius = 0;
    quint16 straight = 0;
    quint16 fan = 0;
    quint16 ratio = 0;
    QVector<QPoint> vertices;  // the first min(count, 100) vertex slots
};
struct AreaReply {
    quint8 group = 0;
    std::array<quint16, 4> words{};  // group words 0-3
    std::array<OutputBlock, 3> outputs;
};
AreaReply decodeAreaReply(const QByteArray &frame);
// Applies the reply to its group. A group number above 63 changes nothing and returns false.
bool applyAreaReply(const AreaReply &reply, QList<AreaGroup> &groups);

struct CaseEntry {
    qint16 steerMin = 0;
    qint16 steerMax = 0;
    qint16 speedMin = 0;
    qint16 speedMax = 0;
    qint16 operationMode = 0;
};
using CaseReply = std::array<CaseEntry, AreaModel::GroupCount>;
CaseReply decodeCaseReply(const QByteArray &frame);
void applyCaseReply(const CaseReply &reply, QList<AreaGroup> &groups);

// "RScan"/"RStre": value k arrives at 5 + 2k and is stored at [539 - k], limited to maxRange.
void applyScanReply(const QByteArray &frame, uint16_t (&values)[ScanBuffers::ScanValueCount], int maxRange);

struct CloudHeader {
    quint16 startAngle = 0;  // A, degrees
    quint16 endAngle = 0;    // B, degrees
    quint16 count = 0;       // N points
};
CloudHeader decodeCloudHeader(const QByteArray &frame);
// Stores the packet's points into the clouds from the index its start angle and density give.
// Points whose index falls outside the arrays are dropped; a packet with no positive span is
// dropped whole. Returns true when the packet ends a revolution (end angle 315): then
// CloudPointCount holds the points of the revolution and CloudWriteIndex is 0 again.
bool applyCloudPacket(const QByteArray &frame, ScanBuffers &scan, int maxRange);

struct SimulationReply {
    quint8 inport = 0;
    quint8 outport = 0;
};
SimulationReply decodeSimulationReply(const QByteArray &frame);
// The IO states as the link signals them: each byte widened as a signed 8-bit value.
inline uint widenIoByte(quint8 b) { return static_cast<uint>(static_cast<int>(static_cast<qint8>(b))); }

} // namespace fieldsmith
