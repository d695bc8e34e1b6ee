/*
 * Encodes and decodes sensor recordings: a checked header, then time-stamped records that each
 * carry their own CRC and may be deflated. On the way out a measurement becomes a payload,
 * encodeRecord() wraps it, and RecordingWriter appends it to a file under a temporary name, which
 * takes the wanted path once a first revolution is written. On the way in RecordingFile maps or
 * loads the bytes, indexes all records once, and unpacks a revolution only when asked for it. Both
 * directions share one little-endian layout, so a change to an encoder needs the same change in
 * its decoder. Record times never decrease: the writer enforces it, the index checks it and
 * revolutionAt() relies on it.
 */
#include "recording_file.h"

#include "device_type.h"
#include "file_commit.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace fieldsmith {

namespace {

// Both planes count towards this, so a revolution has at most 30000 steps. addRevolution() and
// decodeRevolutionPayload() apply the same bound, so what one accepts the other can read.
constexpr int kMaxValues = 2 * 30000;  // distances and intensities of one revolution at most
// The highest record kind the index keeps. A new kind also needs a case in kindText() and in
// RecordingFile::build().
constexpr int kKnownKinds = 4;

// Low byte first, whatever the machine. Bits above the sixteenth are dropped without notice, so
// callers must pass values up to 65535.
void putU16(QByteArray &b, uint32_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void putU32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU16(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return u[0] | (u[1] << 8);
}

uint32_t getU32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    // The top byte is widened before its shift: as a plain int, a byte of 128 or more shifted by
    // 24 would run into the sign bit.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (uint32_t(u[3]) << 24);
}

// One CRC over two separate stretches, as if they were joined. A record needs this because its CRC
// field lies between the head bytes and the payload that it covers.
uint32_t crc32Of(const char *a, qint64 aLength, const char *b = nullptr, qint64 bLength = 0)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(a), static_cast<uInt>(aLength));
    if (b && bLength > 0)
        crc = crc32(crc, reinterpret_cast<const Bytef *>(b), static_cast<uInt>(bLength));
    return static_cast<uint32_t>(crc);
}

// Each value is kept as the zig-zag of its difference to the one before (0 before the first), and
// all low bytes go before all high bytes: a wall measured step by step then is a run of small
// numbers and zeros, which the deflate of a record shrinks several times over.
void appendDeltaCodes(QVector<uint16_t> &codes, const QVector<uint16_t> &values)
{
    // Starting from 0 on each call is what makes every segment's run decodable by itself.
    uint16_t previous = 0;
    for (uint16_t v : values) {
        // The difference is taken modulo 65536, so even a jump from 0 to 65535 fits in 16 bits: it
        // is stored as -1 and adds up to 65535 again on reading.
        const auto delta = static_cast<int16_t>(static_cast<uint16_t>(v - previous));
        // Zig-zag puts the sign in the lowest bit, so small steps either way stay small numbers.
        // The values 1000, 1002, 999 have the differences 1000, 2, -3 and become the codes 2000,
        // 4, 5.
        codes.append(static_cast<uint16_t>((static_cast<uint16_t>(delta) << 1) ^ static_cast<uint16_t>(delta >> 15)));
        previous = v;
    }
}

void appendPlanes(QByteArray &b, const QVector<uint16_t> &codes)
{
    const int at = b.size();
    // The buffer may move when it grows, so the plane pointers are taken only after the resize.
    b.resize(at + 2 * codes.size());
    char *low = b.data() + at;
    char *high = low + codes.size();
    for (int i = 0; i < codes.size(); ++i) {
        low[i] = static_cast<char>(codes[i] & 0xFF);
        high[i] = static_cast<char>(codes[i] >> 8);
    }
}

// `count` codes from the planes at `p`, undone into values: the delta chain restarts at every
// boundary in `runs` (the value counts of the segments, in order).
void readDeltaRun(const char *p, int count, int first, int length, QVector<uint16_t> *out)
{
    // `count` is the number of codes in the whole plane and serves only to find the high bytes.
    // `first` and `length` select the run of one segment, and the caller must keep first + length
    // within count.
    const auto *low = reinterpret_cast<const uchar *>(p);
    const auto *high = low + count;
    out->resize(length);
    uint16_t previous = 0;
    for (int i = 0; i < length; ++i) {
        const uint16_t code = static_cast<uint16_t>(low[first + i] | (high[first + i] << 8));
        // Undoes the zig-zag: an odd code flips all bits. Code 5 gives 2 with every bit flipped,
        // which is -3 in 16 bits, and adding it to 1002 wraps round to 999.
        const uint16_t delta = static_cast<uint16_t>((code >> 1) ^ static_cast<uint16_t>(-(code & 1)));
        previous = static_cast<uint16_t>(previous + delta);
        (*out)[i] = previous;
    }
}

QString kindText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("revolution");
    case 2: return QStringLiteral("distance scan");
    case 3: return QStringLiteral("intensity scan");
    case 4: return QStringLiteral("IO record");
    }
    return QStringLiteral("record");
}

} // namespace

// Layout by offset: magic 0, version 8, header length 10, link type 12, device type 13, two zero
// bytes 14, start time 16 (low half first), four zero bytes 24, CRC 28. indexRecording() reads
// these offsets as plain numbers, so both must change together.
QByteArray encodeRecordingHeader(const RecordingHeader &header)
{
    QByteArray b(recording::Magic, sizeof recording::Magic);
    putU16(b, static_cast<uint32_t>(header.version));
    putU16(b, recording::HeaderLength);
    b.append(static_cast<char>(header.linkType));
    b.append(static_cast<char>(header.deviceType));
    putU16(b, 0);
    const auto start = static_cast<uint64_t>(header.startMsSinceEpoch);
    putU32(b, static_cast<uint32_t>(start & 0xFFFFFFFFu));
    putU32(b, static_cast<uint32_t>(start >> 32));
    putU32(b, 0);
    // Covers the 28 bytes before it, so it has to be appended last.
    putU32(b, crc32Of(b.constData(), b.size()));
    return b;
}

// Record head: kind, encoding (1 when deflated), two zero bytes, time, stored payload length, CRC.
// The payload follows directly.
QByteArray encodeRecord(RecordKind kind, uint32_t timeMs, const QByteArray &plain, bool allowDeflate)
{
    QByteArray payload = plain;
    bool deflated = false;
    // Payloads of 64 bytes or less are stored as they are. A larger one is deflated only if the
    // result, with its four length bytes, comes out smaller than the original.
    if (allowDeflate && plain.size() > 64) {
        uLongf length = compressBound(static_cast<uLong>(plain.size()));
        QByteArray packed(static_cast<int>(length) + 4, Qt::Uninitialized);
        // Level 1: a revolution must cost the GUI thread little; the deltas do most of the work.
        if (compress2(reinterpret_cast<Bytef *>(packed.data() + 4), &length,
                      reinterpret_cast<const Bytef *>(plain.constData()), static_cast<uLong>(plain.size()), 1)
                == Z_OK
            && static_cast<int>(length) + 4 < plain.size()) {
            // The first four bytes hold the unpacked length, which recordPayload() needs to size
            // its buffer before it inflates.
            packed.resize(static_cast<int>(length) + 4);
            const auto n = static_cast<uint32_t>(plain.size());
            for (int i = 0; i < 4; ++i)
                packed[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
            payload = packed;
            deflated = true;
        }
    }
    QByteArray record;
    record.reserve(recording::RecordHeadLength + payload.size());
    record.append(static_cast<char>(kind));
    record.append(static_cast<char>(deflated ? 1 : 0));
    putU16(record, 0);
    putU32(record, timeMs);
    putU32(record, static_cast<uint32_t>(payload.size()));
    // The CRC covers the 12 head bytes so far and the payload as stored, so the index can check a
    // record without inflating it.
    putU32(record, crc32Of(record.constData(), 12, payload.constData(), payload.size()));
    record.append(payload);
    return record;
}

// Segment count, then start angle, end angle and step count of each segment, then the planes. All
// distances come first and all intensities after them, each segment starting a new delta chain.
// Two segments of 3 and 2 steps make 10 codes and 2 + 12 + 20 = 34 bytes.
QByteArray revolutionPayload(const MeasuredRevolution &revolution)
{
    QByteArray b;
    putU16(b, static_cast<uint32_t>(revolution.segments.size()));
    QVector<uint16_t> codes;
    codes.reserve(2 * revolution.stepCount());
    for (const ScanSegment &s : revolution.segments) {
        putU16(b, static_cast<uint32_t>(s.startAngle));
        putU16(b, static_cast<uint32_t>(s.endAngle));
        putU16(b, static_cast<uint32_t>(s.distance.size()));
        appendDeltaCodes(codes, s.distance);
    }
    for (const ScanSegment &s : revolution.segments) {
        QVector<uint16_t> intensity = s.intensity;
        // Distances and intensities share one step count in the payload, so a shorter intensity
        // list is filled up with zeros and a longer one is cut.
        intensity.resize(s.distance.size());
        appendDeltaCodes(codes, intensity);
    }
    appendPlanes(b, codes);
    return b;
}

// The count is stored in 16 bits, so it must not exceed 65535. The values form a single delta
// chain.
QByteArray polledPayload(const uint16_t *values, int count)
{
    QByteArray b;
    putU16(b, static_cast<uint32_t>(count));
    QVector<uint16_t> codes;
    appendDeltaCodes(codes, QVector<uint16_t>(values, values + count));
    appendPlanes(b, codes);
    return b;
}

QByteArray ioPayload(int inport, int outport)
{
    QByteArray b;
    b.append(static_cast<char>(inport & 0xFF));
    b.append(static_cast<char>(outport & 0xFF));
    return b;
}

// Returns false only when the header cannot be used, with `error` worded to follow a file name.
// Trouble in a later record still returns true: the intact records before it stay in the index and
// `damage` says why the walk stopped.
bool indexRecording(const char *data, qint64 size, RecordingIndex *index, QString *error)
{
    *index = RecordingIndex();
    if (size < static_cast<qint64>(sizeof recording::Magic)
        || std::memcmp(data, recording::Magic, sizeof recording::Magic) != 0) {
        *error = QStringLiteral("is not a Fieldsmith recording");
        return false;
    }
    if (size < recording::HeaderLength) {
        *error = QStringLiteral("ends inside its header");
        return false;
    }
    // The CRC first: a flipped bit in the version is damage, not a format from the future.
    if (getU16(data + 10) != recording::HeaderLength || crc32Of(data, 28) != getU32(data + 28)) {
        *error = QStringLiteral("has a damaged header");
        return false;
    }
    const int version = static_cast<int>(getU16(data + 8));
    if (version > recording::FormatVersion || version < 1) {
        *error = QStringLiteral("is a recording of format %1; this program reads format %2")
                     .arg(version).arg(recording::FormatVersion);
        return false;
    }
    RecordingHeader &h = index->header;
    h.version = version;
    h.linkType = static_cast<uchar>(data[12]);
    h.deviceType = static_cast<uchar>(data[13]);
    if (h.linkType > 1 || h.deviceType >= DeviceTypeCount) {
        *error = QStringLiteral("names a link or sensor model this program does not know");
        return false;
    }
    h.startMsSinceEpoch = static_cast<qint64>(getU32(data + 16) | (uint64_t(getU32(data + 20)) << 32));

    qint64 at = recording::HeaderLength;
    // Marks the end of the last intact record, or of the header when there is none.
    index->wholeBytes = at;
    uint32_t lastTime = 0;
    while (at < size) {
        const int number = index->records.size() + 1;
        if (size - at < recording::RecordHeadLength) {
            index->damage = QStringLiteral("cut off inside record %1").arg(number);
            break;
        }
        const char *head = data + at;
        const int kind = static_cast<uchar>(head[0]);
        const int encoding = static_cast<uchar>(head[1]);
        const uint32_t time = getU32(head + 4);
        const uint32_t length = getU32(head + 8);
        // Checked before the length is used, so a damaged length is reported as damage and not as
        // a file that was cut off.
        if (length > recording::PayloadLimit || encoding > 1) {
            index->damage = QStringLiteral("record %1 is damaged").arg(number);
            break;
        }
        if (size - at - recording::RecordHeadLength < static_cast<qint64>(length)) {
            index->damage = QStringLiteral("cut off inside record %1").arg(number);
            break;
        }
        if (crc32Of(head, 12, head + recording::RecordHeadLength, length) != getU32(head + 12)) {
            index->damage = QStringLiteral("record %1 is damaged").arg(number);
            break;
        }
        // Equal times are allowed. A step back ends the walk, because the binary search in
        // revolutionAt() needs times in order.
        if (time < lastTime) {
            index->damage = QStringLiteral("record %1 goes back in time").arg(number);
            break;
        }
        lastTime = time;
        at += recording::RecordHeadLength + length;
        index->wholeBytes = at;
        // A record of another kind is passed over only after its CRC and time were checked and
        // wholeBytes moved past it, so it does not end the reading.
        if (kind < 1 || kind > kKnownKinds)
            continue;
        RecordEntry entry;
        entry.kind = static_cast<RecordKind>(kind);
        entry.deflated = encoding == 1;
        entry.timeMs = time;
        // `at` already points past this record, so going back by the stored length gives the start
        // of its payload.
        entry.payloadOffset = at - length;
        entry.payloadLength = length;
        index->records.append(entry);
    }
    return true;
}

// The entry must come from indexRecording() on the same bytes: the offset and length were checked
// there and are not checked again here.
bool recordPayload(const char *data, const RecordEntry &entry, QByteArray *plain, QString *error)
{
    const char *p = data + entry.payloadOffset;
    if (!entry.deflated) {
        *plain = QByteArray(p, static_cast<int>(entry.payloadLength));
        return true;
    }
    const uint32_t length = entry.payloadLength >= 4 ? getU32(p) : 0;
    // The length is bounded before the buffer is sized, so a wrong number cannot demand gigabytes.
    if (entry.payloadLength < 4 || length > recording::PayloadLimit) {
        *error = QStringLiteral("a %1 at %2 s does not unpack").arg(kindText(int(entry.kind))).arg(entry.timeMs / 1000.0);
        return false;
    }
    plain->resize(static_cast<int>(length));
    uLongf out = length;
    if (uncompress(reinterpret_cast<Bytef *>(plain->data()), &out, reinterpret_cast<const Bytef *>(p + 4),
                   entry.payloadLength - 4)
            != Z_OK
        || out != length) {
        plain->clear();
        *error = QStringLiteral("a %1 at %2 s does not unpack").arg(kindText(int(entry.kind))).arg(entry.timeMs / 1000.0);
        return false;
    }
    return true;
}

bool decodeRevolutionPayload(const QByteArray &plain, MeasuredRevolution *revolution, QString *error)
{
    *revolution = MeasuredRevolution();
    const auto bad = [error](const QString &why) {
        *error = QStringLiteral("a revolution ") + why;
        return false;
    };
    if (plain.size() < 2)
        return bad(QStringLiteral("is empty"));
    const int segments = static_cast<int>(getU16(plain.constData()));
    if (segments < 1 || segments > recording::MaxSegments)
        return bad(QStringLiteral("has %1 pieces").arg(segments));
    if (plain.size() < 2 + 6 * segments)
        return bad(QStringLiteral("is cut short"));
    int values = 0;
    revolution->segments.resize(segments);
    for (int s = 0; s < segments; ++s) {
        const char *p = plain.constData() + 2 + 6 * s;
        ScanSegment &segment = revolution->segments[s];
        segment.startAngle = static_cast<int>(getU16(p));
        segment.endAngle = static_cast<int>(getU16(p + 2));
        const int n = static_cast<int>(getU16(p + 4));
        segment.distance.resize(n);
        values += n;
    }
    const int count = 2 * values;
    // The size must match exactly, which also keeps every read from the planes inside the payload.
    // With 5 steps in 2 segments that is 2 + 12 + 20 = 34 bytes.
    if (count > kMaxValues || plain.size() != 2 + 6 * segments + 2 * count)
        return bad(QStringLiteral("holds %1 bytes for %2 steps").arg(plain.size()).arg(values));
    const char *planes = plain.constData() + 2 + 6 * segments;
    int first = 0;
    // Intensities start `values` codes after the distances. With segments of 3 and 2 steps, the
    // second has its distances from code 3 and its intensities from code 5 + 3 = 8.
    for (ScanSegment &segment : revolution->segments) {
        const int n = segment.distance.size();
        readDeltaRun(planes, count, first, n, &segment.distance);
        readDeltaRun(planes, count, values + first, n, &segment.intensity);
        first += n;
    }
    return true;
}

bool decodePolledPayload(const QByteArray &plain, QVector<uint16_t> *values, QString *error)
{
    // A payload too short to hold its count becomes -1 and is refused, while a count of 0 with
    // nothing after it is a valid empty scan.
    const int count = plain.size() >= 2 ? static_cast<int>(getU16(plain.constData())) : -1;
    if (count < 0 || plain.size() != 2 + 2 * count) {
        *error = QStringLiteral("a polled scan holds %1 bytes").arg(plain.size());
        return false;
    }
    readDeltaRun(plain.constData() + 2, count, 0, count, values);
    return true;
}

bool decodeIoPayload(const QByteArray &plain, IoSample *sample, QString *error)
{
    if (plain.size() != 2) {
        *error = QStringLiteral("an IO record holds %1 bytes").arg(plain.size());
        return false;
    }
    // The stored byte is read as signed, so -1, written as 0xFF, comes back as -1. Only states
    // from -128 to 127 survive the round trip; 200 would come back as -56.
    sample->inport = static_cast<int>(static_cast<int8_t>(plain[0]));
    sample->outport = static_cast<int>(static_cast<int8_t>(plain[1]));
    return true;
}

// --- RecordingFile -------------------------------------------------------------------------

RecordingFile::RecordingFile() = default;
RecordingFile::~RecordingFile() = default;

// The pointer holds only until the next open() or openBytes(). The mapping belongs to file_, so
// file_ has to stay alive as long as mapped_ is used.
const char *RecordingFile::data() const
{
    return mapped_ ? reinterpret_cast<const char *>(mapped_) : bytes_.constData();
}

bool RecordingFile::open(const QString &path, QString *error)
{
    // Replacing the old QFile also ends its mapping, so mapped_ must be cleared with it.
    file_ = std::make_unique<QFile>(path);
    mapped_ = nullptr;
    bytes_.clear();
    const QString name = QFileInfo(path).fileName();
    if (!file_->open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(name, file_->errorString());
        return false;
    }
    size_ = file_->size();
    if (file_->isSequential()) {
        // A pipe or a device says its size only by ending: read, within what one array holds.
        QString why;
        if (!readWithin(*file_, std::numeric_limits<int>::max() / 2, QStringLiteral("a recording read this way"), &bytes_,
                        &why)) {
            *error = QStringLiteral("%1: %2").arg(name, why);
            return false;
        }
        size_ = bytes_.size();
    } else if (size_ > 0) {
        mapped_ = file_->map(0, size_);
        if (!mapped_) {
            // Some file systems cannot map; read it instead, within what one array can hold.
            if (size_ > std::numeric_limits<int>::max() / 2) {
                *error = QStringLiteral("%1: too large to read").arg(name);
                return false;
            }
            bytes_ = file_->readAll();
            // The size follows what was actually read, so the index never runs past the end of
            // bytes_.
            size_ = bytes_.size();
        }
    }
    QString why;
    if (!build(&why)) {
        *error = QStringLiteral("%1 %2").arg(name, why);
        return false;
    }
    return true;
}

bool RecordingFile::openBytes(const QByteArray &bytes, QString *error)
{
    file_.reset();
    mapped_ = nullptr;
    bytes_ = bytes;
    size_ = bytes_.size();
    return build(error);
}

// Sorts the indexed records into revolutions and IO samples. revolutions_ and intensityBefore_ run
// in parallel: for the records distances, intensities, distances, distances they become 0, 2, 3
// and -1, 1, 1. IO records are decoded here, revolutions only in revolution().
bool RecordingFile::build(QString *error)
{
    revolutions_.clear();
    intensityBefore_.clear();
    io_.clear();
    if (!indexRecording(data(), size_, &index_, error))
        return false;
    int latestIntensity = -1;
    for (int r = 0; r < index_.records.size(); ++r) {
        const RecordEntry &e = index_.records[r];
        switch (e.kind) {
        case RecordKind::StreamedRevolution:
            revolutions_.append(r);
            // A streamed revolution carries its own intensities, so it refers to no other record.
            intensityBefore_.append(-1);
            break;
        case RecordKind::PolledDistances:
            revolutions_.append(r);
            intensityBefore_.append(latestIntensity);
            break;
        case RecordKind::PolledIntensities:
            latestIntensity = r;
            break;
        case RecordKind::IoStates: {
            QByteArray plain;
            IoSample sample;
            QString why;
            // An IO record that does not decode is left out; its neighbours still count.
            if (recordPayload(data(), e, &plain, &why) && decodeIoPayload(plain, &sample, &why)) {
                sample.timeMs = e.timeMs;
                io_.append(sample);
            }
            break;
        }
        }
    }
    return true;
}

bool RecordingFile::revolution(int n, MeasuredRevolution *out, QString *error) const
{
    if (n < 0 || n >= revolutions_.size()) {
        *error = QStringLiteral("no revolution %1").arg(n);
        return false;
    }
    const RecordEntry &e = index_.records[revolutions_[n]];
    QByteArray plain;
    if (!recordPayload(data(), e, &plain, error))
        return false;
    if (e.kind == RecordKind::StreamedRevolution)
        return decodeRevolutionPayload(plain, out, error);

    *out = MeasuredRevolution();
    out->polled = true;
    out->segments.resize(1);
    ScanSegment &s = out->segments[0];
    if (!decodePolledPayload(plain, &s.distance, error))
        return false;
    // Zeros stay in place when no intensity scan came before, when it does not decode or when its
    // count differs. The distances alone still make a revolution.
    s.intensity.fill(0, s.distance.size());
    const int ir = intensityBefore_[n];
    QVector<uint16_t> intensity;
    if (ir >= 0 && recordPayload(data(), index_.records[ir], &plain, error)
        && decodePolledPayload(plain, &intensity, error) && intensity.size() == s.distance.size())
        s.intensity = intensity;
    return true;
}

// Finds the last revolution at or before the time, or -1 if there is none. With times 0, 100, 100,
// 250, asking for 99 gives 0, 100 gives 2 and 300 gives 3.
int RecordingFile::revolutionAt(uint32_t timeMs) const
{
    int low = 0, high = revolutions_.size() - 1, found = -1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (revolutionTime(mid) <= timeMs) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

// --- RecordingWriter -----------------------------------------------------------------------

RecordingWriter::RecordingWriter() = default;
RecordingWriter::~RecordingWriter() { close(); }

bool RecordingWriter::open(const QString &path, const RecordingHeader &header, QString *error)
{
    // Ends a recording still in progress before its state is reset, which removes its file if it
    // never got a revolution.
    close();
    error_.clear();
    written_ = 0;
    revolutions_ = 0;
    lastTime_ = 0;
    firstRevolution_ = lastRevolution_ = 0;
    placed_ = false;
    path_ = path;
    // Unbuffered: each record reaches the system whole when append() returns. A name of its own,
    // never an existing file's.
    for (int attempt = 0; !file_ && attempt < 100; ++attempt) {
        auto file = std::make_unique<QFile>(QStringLiteral("%1.recording-%2-%3")
                                                .arg(path)
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(attempt));
        // NewOnly makes the open fail if the name is taken. Only then is the next number tried;
        // any other failure, or a taken name on the last attempt, is reported.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            file_ = std::move(file);
        else if (file->exists() && attempt < 99)
            continue;
        else {
            *error = file->errorString();
            return false;
        }
    }
    if (!append(encodeRecordingHeader(header))) {
        *error = error_;
        close();
        return false;
    }
    return true;
}

// Gives the file its wanted name, once. Writing goes on through the same open file afterwards. A
// failure sets error_, so nothing more is appended and close() removes the file.
bool RecordingWriter::place()
{
    if (placed_)
        return true;
    // rename() replaces the old file in one step; until now it was left alone.
    if (std::rename(QFile::encodeName(file_->fileName()).constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    placed_ = true;
    return true;
}

bool RecordingWriter::append(const QByteArray &record)
{
    // The first failure is final. A record written in part would end the index at that point, so
    // anything appended after it could not be read back.
    if (!file_ || !error_.isEmpty())
        return false;
    qint64 done = 0;
    // One write may take only part of the record, so the rest is offered again until all is taken
    // or nothing more is accepted.
    while (done < record.size()) {
        const qint64 n = file_->write(record.constData() + done, record.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    written_ += done;
    if (done < record.size()) {
        error_ = file_->error() != QFileDevice::NoError
            ? file_->errorString()
            : QStringLiteral("only %1 of %2 bytes could be written").arg(done).arg(record.size());
        return false;
    }
    return true;
}

bool RecordingWriter::addRevolution(uint32_t timeMs, const MeasuredRevolution &revolution)
{
    // Refuses what decodeRevolutionPayload() would not accept. error_ stays empty, so the
    // recording goes on and the next revolution can still be added.
    if (revolution.segments.isEmpty() || revolution.segments.size() > recording::MaxSegments
        || revolution.stepCount() > kMaxValues / 2)
        return false;
    // A time earlier than the last one is raised to it: after 500, a record at 480 is stored as
    // 500. Otherwise indexRecording() would stop there.
    lastTime_ = std::max(lastTime_, timeMs);
    // The record is written before place() is called, so an existing file at the path is replaced
    // only by a recording that already holds a revolution.
    const bool ok = append(encodeRecord(RecordKind::StreamedRevolution, lastTime_, revolutionPayload(revolution))) && place();
    if (ok)
        noteRevolution();
    return ok;
}

bool RecordingWriter::addPolled(RecordKind kind, uint32_t timeMs, const uint16_t *values, int count)
{
    lastTime_ = std::max(lastTime_, timeMs);
    // Only distances count as a revolution. An intensity scan alone neither moves the file to its
    // path nor changes the revolution count.
    const bool revolution = kind == RecordKind::PolledDistances;
    const bool ok = append(encodeRecord(kind, lastTime_, polledPayload(values, count))) && (!revolution || place());
    if (ok && revolution)
        noteRevolution();
    return ok;
}

void RecordingWriter::noteRevolution()
{
    if (revolutions_++ == 0)
        firstRevolution_ = lastTime_;
    lastRevolution_ = lastTime_;
}

// IO records do not call place(), so a recording with nothing else in it is removed on close().
bool RecordingWriter::addIo(uint32_t timeMs, int inport, int outport)
{
    lastTime_ = std::max(lastTime_, timeMs);
    return append(encodeRecord(RecordKind::IoStates, lastTime_, ioPayload(inport, outport), false));
}

void RecordingWriter::close()
{
    if (file_) {
        file_->close();
        // After place() the file no longer has its temporary name, so only a file that was never
        // placed is removed.
        if (!placed_)
            file_->remove();
    }
    file_.reset();
}

} // namespace fieldsmith
