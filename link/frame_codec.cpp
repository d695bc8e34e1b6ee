/*
 * Builds the request frames, cuts replies out of the receive buffer, decodes them and writes the
 * results into the model. A reply passes through three steps: cutFrame() takes its bytes out of
 * the buffer, a decode function turns them into a plain struct, and an apply function copies that
 * into groups, parameters or scan buffers. Decoders check only the length, so the CRC verdict from
 * cutFrame() must be heeded before decoding. Words are sent high byte first, except for the CRC
 * and the points of a Cloud packet, which are low byte first. Builders and decoders share their
 * offsets and must change together, since wireImage() runs one straight into the other.
 */
#include "frame_codec.h"

#include "area_geometry.h"
#include "polar.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>

namespace fieldsmith {

namespace {

// replyLayout() indexes this table with the ReplyKind value, so the rows must follow the order of
// that enum. The zero length of Cloud is never used for cutting: cutFrame() works it out from the
// packet's point count.
const ReplyLayout kReplyLayouts[] = {
    {"RBoot", frame::StatusReplyLength, true},
    {"RPrda", frame::ProductReplyLength, true},
    {"RScan", frame::ScanReplyLength, false},
    {"Cloud", 0, false},
    {"RStre", frame::ScanReplyLength, false},
    {"RArea", frame::AreaFrameLength, true},
    {"WArea", frame::StatusReplyLength, true},
    {"RPara", frame::ParameterFrameLength, true},
    {"WPara", frame::StatusReplyLength, true},
    {"RCase", frame::CaseFrameLength, true},
    {"WCase", frame::StatusReplyLength, true},
    {"WSimu", frame::SimuReplyLength, true},
};

// A frame of `length` zero bytes starting with `tag`.
QByteArray blankFrame(const char *tag, int length)
{
    // Fields that a builder does not set go out as zero. The length must be at least TagLength for
    // the copy to fit.
    QByteArray f(length, '\0');
    std::memcpy(f.data(), tag, frame::TagLength);
    return f;
}

// char may be signed; without the cast a byte from 0x80 up would turn negative and spoil the
// shifts and comparisons that use it.
uchar byteAt(const char *frame, int offset) { return static_cast<uchar>(frame[offset]); }

// Reads are only made from frames of the kind's full length; anything shorter decodes as zeros.
bool longEnough(const QByteArray &frame, int length) { return frame.size() >= length; }

// The low 16 bits of a whole number truncated toward zero from a float, without the undefined
// conversion of an out-of-range float.
quint16 truncatedLow16(float value)
{
    // NaN and infinities have no whole number to take bits from.
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(static_cast<double>(value));
    // Outside the qint32 range the remainder is taken first, which keeps the low 16 bits:
    // 2147483904 is 2^31 + 256 and gives 256.
    if (t >= 2147483648.0 || t < -2147483648.0)
        return static_cast<quint16>(static_cast<qint64>(std::fmod(t, 65536.0)));
    // A negative value wraps into 16 bits: -1.7 is cut to -1 and becomes 65535, which a signed
    // reader sees as -1 again.
    return static_cast<quint16>(static_cast<qint32>(t));
}

} // namespace

const ReplyLayout &replyLayout(ReplyKind kind)
{
    return kReplyLayouts[static_cast<int>(kind)];
}

namespace {
// The bitwise CRC, one table entry per byte value.
struct CrcTable {
    quint16 entries[256];
    constexpr CrcTable() : entries()
    {
        // Each entry is the result of shifting one byte value out through eight steps, lowest bit
        // first. For v = 1 the first step gives 0xA001, the second 0xF001, and the eighth ends at
        // 0xC0C1.
        for (int v = 0; v < 256; ++v) {
            quint16 crc = static_cast<quint16>(v);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
            entries[v] = crc;
        }
    }
};
// Built at compile time, so it is ready even for code that runs during static initialisation.
constexpr CrcTable kCrcTable;
} // namespace

quint16 crc16Modbus(const char *data, int size)
{
    // The start value is also the result for zero bytes. The cast to uchar in the loop keeps bytes
    // from 0x80 up from being sign-extended before they are mixed in.
    quint16 crc = 0xFFFF;
    for (int i = 0; i < size; ++i)
        crc = static_cast<quint16>((crc >> 8) ^ kCrcTable.entries[(crc ^ static_cast<uchar>(data[i])) & 0xFF]);
    return crc;
}

bool checkFrameCrc(const char *frame, int length)
{
    // Without room for the CRC itself, the length handed to crc16Modbus() would be negative.
    if (length < frame::CrcLength)
        return false;
    const quint16 crc = crc16Modbus(frame, length - frame::CrcLength);
    // The CRC is stored low byte first, unlike the words written by putU16(): a CRC of 0x1234
    // stands in the frame as 34 12.
    return byteAt(frame, length - 2) == (crc & 0xFF) && byteAt(frame, length - 1) == (crc >> 8);
}

void sealFrame(QByteArray &frame)
{
    // Overwrites the last two bytes, so the frame must already have its full length. It has to be
    // the last step of a builder, because a byte changed afterwards no longer matches the CRC.
    const int n = frame.size();
    const quint16 crc = crc16Modbus(frame.constData(), n - frame::CrcLength);
    frame[n - 2] = static_cast<char>(crc & 0xFF);
    frame[n - 1] = static_cast<char>(crc >> 8);
}

void putU16(QByteArray &frame, int offset, int value)
{
    // Only the low 16 bits are kept, high byte first. -300 is written as FE D4, which getI16()
    // reads back as -300 and getU16() as 65236.
    frame[offset] = static_cast<char>((value >> 8) & 0xFF);
    frame[offset + 1] = static_cast<char>(value & 0xFF);
}

quint16 getU16(const char *frame, int offset)
{
    return static_cast<quint16>((byteAt(frame, offset) << 8) | byteAt(frame, offset + 1));
}

qint16 getI16(const char *frame, int offset)
{
    return static_cast<qint16>(getU16(frame, offset));
}

// ---------------------------------------------------------------------------------------------
// Requests

QByteArray buildTagOnlyRequest(const char *tag)
{
    // The shortest request: nothing but the tag and the CRC is filled in.
    QByteArray f = blankFrame(tag, frame::TagOnlyRequestLength);
    sealFrame(f);
    return f;
}

QByteArray buildRAreaRequest(int group)
{
    QByteArray f = blankFrame("RArea", frame::RAreaRequestLength);
    // The group travels as one byte, so only its low 8 bits are sent.
    f[5] = static_cast<char>(group & 0xFF);
    sealFrame(f);
    return f;
}

QByteArray buildRAutoRequest(bool start)
{
    QByteArray f = blankFrame("RAuto", frame::RAutoRequestLength);
    f[5] = start ? 1 : 0;
    sealFrame(f);
    return f;
}

QByteArray buildWParaRequest(const SensorParameters &p)
{
    using namespace frame;
    QByteArray f = blankFrame("WPara", ParameterFrameLength);
    // The leading words follow the numbering of SensorParameters::word(). The remaining words have
    // offsets of their own and are written one by one below, mirrored in decodeParameterReply().
    for (int k = 0; k < ParaLeadingWords; ++k)
        putU16(f, ParaWordsOffset + 2 * k, p.word(k));
    // Older firmware reads the address from these two bytes: the fourth octet only.
    f[ParaShortAddressOffset] = 0;
    f[ParaShortAddressOffset + 1] = static_cast<char>(p.SensorIPAddressLow & 0xFF);
    putU16(f, ParaScanFerqOffset, p.SensorScanFerq);
    putU16(f, ParaScanAngleOffset, p.SensorScanAngle);
    putU16(f, ParaFilterOffset, p.ScanFilterLevel);
    putU16(f, ParaAddressHighOffset, p.SensorIPAddressHigh);
    putU16(f, ParaAddressLowOffset, p.SensorIPAddressLow);
    sealFrame(f);
    return f;
}

namespace {
// Whole degrees and radius that the reader turns into exactly these two vertices (with vertex 0 at
// the smaller angle), searched near their own angles and radius. A vertex the reader made itself
// never reconverts by truncation: its coordinates were truncated toward zero, so its angle lies a
// hair on either side of the degree it came from and its radius up to 1.5 mm short.
bool decodedArcFields(const QPoint &first, const QPoint &second, ArcFields *out)
{
    // The caller passes the vertex assumed to have the smaller angle first. On failure `out` is
    // left unwritten, which lets arcFields() try the other order with the same variable.
    const Polar p0 = XYToPolar(first);
    const Polar p1 = XYToPolar(second);
    // Written as a negated comparison so that a NaN radius fails too. A radius below 1 would make
    // the reach below meaningless, and one above 65535 does not fit the radius field.
    if (!(p0.radius >= 1.0f) || p0.radius > 65535.0f || !(p1.radius >= 1.0f))
        return false;
    // Truncating a coordinate moves a vertex up to 1.5 mm: that many degrees at its radius.
    auto reach = [](float radius) {
        // 57.29578 is degrees per radian. At radius 100 the shift is 0.86 degrees, rounded up to
        // 1, plus 1 for the rounding of the start value: 2. The cap of 60 bounds the search for
        // vertices close to the scanner.
        return std::min(60, 1 + static_cast<int>(std::ceil(1.5 * 57.29578 / radius)));
    };
    const int base = static_cast<int>(p0.radius);
    const int reach0 = reach(p0.radius);
    const int reach1 = reach(p1.radius);
    const int near0 = static_cast<int>(std::lround(radiansToDegrees(p0.angle)));
    const int near1 = static_cast<int>(std::lround(radiansToDegrees(p1.angle)));
    // Truncation toward zero only shortens a vertex, so the search goes upward: a measured 998.7
    // tries 998, 999 and 1000.
    for (int r = base; r <= std::min(base + 2, 65535); ++r) {
        for (int i = 0; i <= 2 * reach0; ++i) {
            // The offsets run 0, +1, -1, +2, -2 and so on. On short radii several degrees can give
            // the same truncated point, and the one nearest the measured angle wins.
            const int d0 = near0 + (i % 2 ? (i + 1) / 2 : -(i / 2));  // nearest first
            // Each candidate is converted with the same function as in applyAreaReply() and must
            // hit the vertex exactly, so a match is sure to read back as these points.
            if (PolarToXYFast(float(r), degreesToRadians(float(d0))) != first)
                continue;
            for (int j = 0; j <= 2 * reach1; ++j) {
                const int d1 = near1 + (j % 2 ? (j + 1) / 2 : -(j / 2));
                // An end before the start is refused here; the swapped call in arcFields() handles
                // vertices stored in that order.
                if (d1 < d0 || PolarToXYFast(float(r), degreesToRadians(float(d1))) != second)
                    continue;
                out->startDegrees = static_cast<qint16>(d0);
                out->endDegrees = static_cast<qint16>(d1);
                out->radius = static_cast<quint16>(r);
                return true;
            }
        }
    }
    return false;
}
} // namespace

ArcFields arcFields(const QPoint &vertex0, const QPoint &vertex1)
{
    // An Arc read from a sensor goes back with the degrees and radius it came with, so a design
    // copied from one sensor to another arrives unchanged instead of a degree and a millimetre off.
    ArcFields decoded;
    // The second call runs only when the first finds nothing, and covers an Arc whose vertices are
    // stored with the larger angle first.
    if (decodedArcFields(vertex0, vertex1, &decoded) || decodedArcFields(vertex1, vertex0, &decoded))
        return decoded;
    const ArcSpan span = arcSpan(vertex0, vertex1);
    ArcFields a;
    // An Arc that did not come from whole degrees loses its fraction toward zero: 44.9 becomes 44
    // and -10.5 becomes -10.
    a.startDegrees = static_cast<qint16>(truncatedLow16(radiansToDegrees(span.start)));
    a.endDegrees = static_cast<qint16>(truncatedLow16(radiansToDegrees(span.end)));
    // Both vertices of an Arc lie on one radius; the sensor is sent the first one's.
    a.radius = truncatedLow16(XYToPolar(vertex0).radius);
    return a;
}

QByteArray buildWAreaRequest(int group, const AreaGroup &area)
{
    using namespace frame;
    QByteArray f = blankFrame("WArea", AreaFrameLength);
    f[AreaGroupOffset] = static_cast<char>(group & 0xFF);
    // Values 0 to 3 only; values 4 to 8 of the same group travel in the case frame.
    for (int w = 0; w < 4; ++w)
        putU16(f, AreaWordsOffset + 2 * w, area.value(w));

    for (int k = 0; k < 3; ++k) {
        const int block = AreaBlockOffset + AreaBlockLength * k;
        const int table = AreaTableOffset + AreaTableLength * k;
        const int shape = area.shape(k);
        const QVector<QPoint> &points = area.points(k);
        putU16(f, block + BlockShape, shape);
        // Limited so that a huge list cannot wrap around in the 16-bit count. Polygon and
        // Rectangle replace it below with the number of slots they fill.
        int count = std::min(points.size(), 0xFFFF);

        // With any other number of points the arc fields stay zero from blankFrame().
        if (shape == Arc && points.size() == 2) {
            const ArcFields a = arcFields(points[0], points[1]);
            putU16(f, block + BlockArcStart, a.startDegrees);
            putU16(f, block + BlockArcEnd, a.endDegrees);
            putU16(f, block + BlockArcRadius, a.radius);
        } else if (isDependentShape(shape) && !points.isEmpty()) {
            // These shapes are described by one height. It goes into all three fields, and
            // applyAreaReply() reads the one that belongs to the shape.
            const int y = points.first().y();
            putU16(f, block + BlockStraight, y);
            putU16(f, block + BlockFan, y);
            putU16(f, block + BlockRatio, y);
        } else if (shape == Polygon || shape == Rectangle) {
            // The table holds 100 slots; the count names exactly the slots written, so a reader
            // never takes unwritten slots for vertices at the sensor.
            const QVector<QPoint> ordered = radialOrder(points, AreaSlotsPerOutput);
            // A slot is four bytes, x then y, so slot 3 begins 12 bytes into the table. Both
            // coordinates are stored as 16-bit values and read back signed.
            for (int i = 0; i < ordered.size(); ++i) {
                putU16(f, table + 4 * i, ordered[i].x());
                putU16(f, table + 4 * i + 2, ordered[i].y());
            }
            // radialOrder() may return fewer points than the design holds, so the count must come
            // from its result and not from the original list.
            count = ordered.size();
        }
        putU16(f, block + BlockCount, count);
    }
    sealFrame(f);
    return f;
}

QByteArray buildWCaseRequest(const QList<AreaGroup> &groups)
{
    using namespace frame;
    QByteArray f = blankFrame("WCase", CaseFrameLength);
    // Entries of absent groups stay zero, and groups beyond GroupCount are ignored.
    const int n = std::min<int>(groups.size(), AreaModel::GroupCount);
    for (int g = 0; g < n; ++g) {
        const int at = CaseEntryOffset + CaseEntryLength * g;
        // Five words from value 4 on, in the order in which decodeCaseReply() reads them back.
        for (int w = 0; w < 5; ++w)
            putU16(f, at + 2 * w, groups[g].value(4 + w));
    }
    sealFrame(f);
    return f;
}

QByteArray buildWSimuRequest(const AreaModel &m)
{
    QByteArray f = blankFrame("WSimu", frame::SimuRequestLength);
    // One byte holds the input mode: 1 for simulated inputs, 2 for a simulated case, 0 for
    // neither. When both flags are set, the inputs win.
    f[5] = static_cast<char>(m.simInputOn ? 1 : (m.simCaseOn ? 2 : 0));
    f[6] = static_cast<char>(m.simInputs & 0xFF);
    putU16(f, 7, m.simSteerDegree);
    putU16(f, 9, m.simSpeed);
    putU16(f, 11, m.simOperationMode);
    f[13] = static_cast<char>(m.simOutputOn ? 1 : 0);
    f[14] = static_cast<char>(m.simOutputs & 0xFF);
    f[15] = static_cast<char>(m.simFault ? 1 : 0);
    sealFrame(f);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Cutting

namespace {
// First occurrence of the tag. Every receive pass searches the whole buffer once per reply kind;
// a skipping search keeps that well ahead of the bytes arriving.
int findTag(const QByteArray &buffer, const char *tag)
{
    const char *begin = buffer.constData();
#if defined(__GLIBC__)
    // Takes the tag by length, so neither the buffer nor the tag needs a terminating zero. The
    // other branch finds the same first occurrence with the standard library.
    const void *hit = memmem(begin, static_cast<size_t>(buffer.size()), tag, frame::TagLength);
    return hit ? static_cast<int>(static_cast<const char *>(hit) - begin) : -1;
#else
    const char *end = begin + buffer.size();
    const char *hit = std::search(begin, end, std::boyer_moore_horspool_searcher(tag, tag + frame::TagLength));
    return hit == end ? -1 : static_cast<int>(hit - begin);
#endif
}
} // namespace

CutResult cutFrame(QByteArray &buffer, ReplyKind kind, QByteArray &frameOut)
{
    const ReplyLayout &layout = replyLayout(kind);
    const int at = findTag(buffer, layout.tag);
    // NoFrame leaves the buffer untouched here and below, so a frame that has arrived in part is
    // found again once more bytes are in.
    if (at < 0)
        return CutResult::NoFrame;
    const int available = buffer.size() - at;
    int length = layout.length;
    if (kind == ReplyKind::Cloud) {
        // The point count stands at bytes 10 and 11 and can be read only when the whole header has
        // arrived.
        if (available < frame::CloudHeaderLength)
            return CutResult::NoFrame;
        // Each point takes four bytes, so a count of 360 means the header plus 1440 bytes.
        length = frame::CloudHeaderLength + 4 * getU16(buffer.constData() + at, 10);
    }
    if (available < length)
        return CutResult::NoFrame;
    frameOut = buffer.mid(at, length);
    // Removed before the CRC is checked: a damaged frame left in place would be found again on
    // every pass and hide the good ones behind it. Bytes ahead of the tag stay in the buffer.
    buffer.remove(at, length);
    if (layout.hasCrc && !checkFrameCrc(frameOut))
        return CutResult::BadFrame;
    return CutResult::Frame;
}

// ---------------------------------------------------------------------------------------------
// Replies

quint8 decodeStatus(const QByteArray &frame)
{
    // A frame that is too short also gives 0, so the caller cannot tell it from a status byte of
    // 0.
    return longEnough(frame, frame::StatusReplyLength) ? static_cast<quint8>(frame[5]) : 0;
}

ProductInfo decodeProductInfo(const QByteArray &frame)
{
    ProductInfo info;
    if (!longEnough(frame, frame::ProductReplyLength))
        return info;
    const char *d = frame.constData();
    info.modelCode = getU16(d, 5);
    info.firmware = getU16(d, 7);
    info.serialNumber = getU16(d, 9);
    info.year = getU16(d, 11);
    info.month = getU16(d, 13);
    info.day = getU16(d, 15);
    return info;
}

ParameterReply decodeParameterReply(const QByteArray &frame)
{
    using namespace frame;
    ParameterReply r;
    if (!longEnough(frame, ParameterFrameLength))
        return r;
    const char *d = frame.constData();
    for (int k = 0; k < ParaLeadingWords; ++k)
        r.words[k] = getU16(d, ParaWordsOffset + 2 * k);
    // The short address is kept as two raw bytes; applyParameterReply() decides whether it or the
    // full address counts.
    r.shortAddressHigh = byteAt(d, ParaShortAddressOffset);
    r.shortAddressLow = byteAt(d, ParaShortAddressOffset + 1);
    r.scanFerq = getU16(d, ParaScanFerqOffset);
    r.scanAngle = getU16(d, ParaScanAngleOffset);
    r.filterLevel = getU16(d, ParaFilterOffset);
    r.addressHigh = getU16(d, ParaAddressHighOffset);
    r.addressLow = getU16(d, ParaAddressLowOffset);
    return r;
}

void applyParameterReply(const ParameterReply &r, SensorParameters &p)
{
    for (int k = 0; k < frame::ParaLeadingWords; ++k)
        p.word(k) = r.words[k];
    // The short form names only the last two octets; its third octet always has bit 0 set.
    int low = (r.shortAddressHigh << 8) | r.shortAddressLow;
    // For example, bytes 0 and 100 give 100; bit 0 of the high byte is clear, so 256 is added and
    // the result 356 means octets 1 and 100. Bytes 1 and 100 give 356 directly.
    if ((r.shortAddressHigh & 1) == 0)
        low += 256;
    p.SensorIPAddressLow = low;
    p.SensorScanFerq = r.scanFerq;
    p.SensorScanAngle = r.scanAngle;
    p.ScanFilterLevel = r.filterLevel;
    p.SensorIPAddressHigh = 49320;  // 192.168
    const int firstOctet = r.addressHigh >> 8;
    // The full address replaces the one built above only when its first octet lies in 192 to 223.
    // A reply with zeros there keeps the 192.168 prefix and the short form.
    if (firstOctet >= 192 && firstOctet <= 223) {
        p.SensorIPAddressHigh = r.addressHigh;
        p.SensorIPAddressLow = r.addressLow;
    }
}

AreaReply decodeAreaReply(const QByteArray &frame)
{
    using namespace frame;
    AreaReply r;
    if (!longEnough(frame, AreaFrameLength))
        return r;
    const char *d = frame.constData();
    // Taken as it comes, up to 255; applyAreaReply() checks it against the groups that exist.
    r.group = byteAt(d, AreaGroupOffset);
    for (int w = 0; w < 4; ++w)
        r.words[w] = getU16(d, AreaWordsOffset + 2 * w);
    for (int k = 0; k < 3; ++k) {
        const int block = AreaBlockOffset + AreaBlockLength * k;
        const int table = AreaTableOffset + AreaTableLength * k;
        OutputBlock &o = r.outputs[k];
        o.shape = getU16(d, block + BlockShape);
        o.count = getU16(d, block + BlockCount);
        // Angles are read signed because an arc may start below zero degrees; the radius is
        // unsigned and can reach 65535.
        o.arcStart = getI16(d, block + BlockArcStart);
        o.arcEnd = getI16(d, block + BlockArcEnd);
        o.arcRadius = getU16(d, block + BlockArcRadius);
        o.straight = getU16(d, block + BlockStraight);
        o.fan = getU16(d, block + BlockFan);
        o.ratio = getU16(d, block + BlockRatio);
        // A count above the table's slots gives no vertices at all, since reading on would run
        // into the bytes that follow the table. For shapes without a vertex table the list is
        // filled too, but applyAreaReply() does not use it.
        if (o.count >= 1 && o.count <= AreaSlotsPerOutput) {
            o.vertices.reserve(o.count);
            for (int i = 0; i < o.count; ++i)
                o.vertices.append(QPoint(getI16(d, table + 4 * i), getI16(d, table + 4 * i + 2)));
        }
    }
    return r;
}

bool applyAreaReply(const AreaReply &r, QList<AreaGroup> &groups)
{
    // The group number comes from the wire, so it is held against both the model's limit and the
    // actual list. On false nothing has been changed.
    if (r.group >= AreaModel::GroupCount || r.group >= groups.size())
        return false;
    AreaGroup &g = groups[r.group];
    for (int w = 0; w < 4; ++w)
        g.value(w) = r.words[w];
    for (int k = 0; k < 3; ++k) {
        const OutputBlock &o = r.outputs[k];
        // Only the low byte counts as the shape code. An unknown code leaves the group's present
        // shape in place, and the switch below then reads the fields by that shape.
        const int received = o.shape & 0xFF;
        if (received <= Ratio)
            g.shape(k) = received;
        QVector<QPoint> &points = g.points(k);
        // Whatever was there is dropped first, so an output whose vertex count was out of range
        // ends up empty instead of keeping its old outline.
        points.clear();
        switch (g.shape(k)) {
        case Arc: {
            // The degrees and the radius become two vertices with truncated coordinates;
            // decodedArcFields() searches for exactly this conversion when the design is sent
            // again.
            const float a1 = degreesToRadians(o.arcStart);
            const float a2 = degreesToRadians(o.arcEnd);
            points.append(PolarToXYFast(o.arcRadius, a1));
            points.append(PolarToXYFast(o.arcRadius, a2));
            break;
        }
        case Straight: points.append(QPoint(0, o.straight)); break;
        case Fan: points.append(QPoint(0, o.fan)); break;
        case Ratio: points.append(QPoint(0, o.ratio)); break;
        case Polygon:
        case Rectangle: points = o.vertices; break;
        default: break;  // a shape code kept from elsewhere that has no vertex rule
        }
    }
    return true;
}

CaseReply decodeCaseReply(const QByteArray &frame)
{
    using namespace frame;
    // Value-initialised, so a frame that is too short yields zeros for every group.
    CaseReply r{};
    if (!longEnough(frame, CaseFrameLength))
        return r;
    const char *d = frame.constData();
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        const int at = CaseEntryOffset + CaseEntryLength * g;
        // Read signed, so a steering limit such as -30 survives the trip.
        r[g] = {getI16(d, at), getI16(d, at + 2), getI16(d, at + 4), getI16(d, at + 6), getI16(d, at + 8)};
    }
    return r;
}

void applyCaseReply(const CaseReply &r, QList<AreaGroup> &groups)
{
    // Works on a list shorter than the reply; the surplus entries are dropped.
    const int n = std::min<int>(groups.size(), AreaModel::GroupCount);
    for (int g = 0; g < n; ++g) {
        groups[g].steerMinDegree = r[g].steerMin;
        groups[g].steerMaxDegree = r[g].steerMax;
        groups[g].speedMin = r[g].speedMin;
        groups[g].speedMax = r[g].speedMax;
        groups[g].operationMode = r[g].operationMode;
    }
}

void applyScanReply(const QByteArray &frame, uint16_t (&values)[ScanBuffers::ScanValueCount], int maxRange)
{
    if (!longEnough(frame, frame::ScanReplyLength))
        return;
    const char *d = frame.constData();
    for (int k = 0; k < ScanBuffers::ScanValueCount; ++k) {
        const int v = getU16(d, 5 + 2 * k);
        // The frame's order is reversed: its first value goes into the last element. Distances
        // above maxRange are cut to it.
        values[ScanBuffers::ScanValueCount - 1 - k] = static_cast<uint16_t>(v > maxRange ? maxRange : v);
    }
}

CloudHeader decodeCloudHeader(const QByteArray &frame)
{
    CloudHeader h;
    if (!longEnough(frame, frame::CloudHeaderLength))
        return h;
    const char *d = frame.constData();
    h.startAngle = getU16(d, 6);
    h.endAngle = getU16(d, 8);
    h.count = getU16(d, 10);
    return h;
}

bool applyCloudPacket(const QByteArray &frame, ScanBuffers &scan, int maxRange)
{
    const CloudHeader h = decodeCloudHeader(frame);
    const int a = h.startAngle, b = h.endAngle, n = h.count;
    // The count comes from the packet itself, so it is checked against the bytes present before
    // any point is read. A frame shorter than the header fails here as well.
    if (frame.size() < frame::CloudHeaderLength + 4 * n)
        return false;
    // Angles may pass 360: from 350 to 10 gives 10 + 360 - 350 = 20. Equal angles count as a full
    // turn of 360.
    const int span = a < b ? b - a : b + 360 - a;
    // Start angles beyond end + 360 give no span to spread the points over.
    if (span <= 0)
        return false;

    // 64-bit: start angle and density come from the wire and their product overflows 32 bits.
    qint64 index = (static_cast<qint64>(a - 45) * ((24 * static_cast<qint64>(n)) / span)) / 24;
    if (n > 0) {
        const float step = static_cast<float>(span) / static_cast<float>(n);
        const uchar *p = reinterpret_cast<const uchar *>(frame.constData()) + frame::CloudHeaderLength;
        for (int i = 0; i < n; ++i, ++index, p += 4) {
            // A point outside the arrays is skipped, but the index still moves on, so the points
            // after it land in their own slots.
            if (index < 0 || index >= ScanBuffers::CloudCapacity)
                continue;
            // Low byte first, unlike the header words, which is why getU16() is not used.
            int dist = p[0] | (p[1] << 8);
            int inten = p[2] | (p[3] << 8);
            if (dist > maxRange)
                dist = maxRange;
            // Intensity is plotted as a radius like the distance, hence the same limit.
            if (inten > maxRange)
                inten = maxRange;
            // The wire angle is turned into the polar angle by subtracting it from 90, so
            // successive points run toward smaller angles: with a = 45 the first lies at 45
            // degrees, with a = 90 at 0.
            const float degrees = static_cast<float>(90 - a) - static_cast<float>(i) * step;
            const float theta = degreesToRadians(degrees);
            const QPoint dp = PolarToXYFast(static_cast<float>(dist), theta);
            const QPoint ip = PolarToXYFast(static_cast<float>(inten), theta);
            scan.CloudDistanceX[index] = dp.x();
            scan.CloudDistanceY[index] = dp.y();
            scan.CloudIntensityX[index] = ip.x();
            scan.CloudIntensityY[index] = ip.y();
        }
    }
    // Kept within the arrays, so the point count of a revolution never names points beyond them.
    scan.CloudWriteIndex = static_cast<int32_t>(std::clamp<qint64>(index, 0, ScanBuffers::CloudCapacity));
    // The packet ending at 315 degrees closes a revolution: its end index becomes the point count
    // and the write index returns to 0. True is returned only here, so false means either an
    // unfinished revolution or a packet that was refused.
    if (b == 315) {
        scan.CloudPointCount = scan.CloudWriteIndex;
        scan.CloudWriteIndex = 0;
        return true;
    }
    return false;
}

SimulationReply decodeSimulationReply(const QByteArray &frame)
{
    SimulationReply r;
    if (!longEnough(frame, frame::SimuReplyLength))
        return r;
    // The two port bytes are not adjacent: inputs at offset 5, outputs at offset 7.
    r.inport = static_cast<quint8>(frame[5]);
    r.outport = static_cast<quint8>(frame[7]);
    return r;
}

} // namespace fieldsmith
