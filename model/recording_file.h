#pragma once

// Recorded drives: the live scan and the sensor's IO states as they arrived, with their times, in
// one file written revolution by revolution (docs/recording.md describes the bytes).
//
// Every record says its length and carries a CRC-32, and the writer flushes each one, so a file cut
// off anywhere (a crash, a full disk, a pulled cable) opens up to its last whole record. Reading
// works on bytes and never trusts them: a damaged or foreign file gives a message, never a crash.
// No QObject here apart from the file the writer appends to.

#include "scan_revolution.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace fieldsmith {

namespace recording {
constexpr char Magic[8] = {'F', 'S', 'R', 'E', 'C', '\r', '\n', '\x1a'};
constexpr int FormatVersion = 1;
constexpr int HeaderLength = 32;
constexpr int RecordHeadLength = 16;
// No record of ours comes near this; a larger length is damage, not a record to allocate for.
constexpr uint32_t PayloadLimit = 4u << 20;
constexpr int MaxSegments = 64;
// The extension the window proposes; the command line writes whatever name it is given.
constexpr char Extension[] = ".fsrec";
} // namespace recording

enum class RecordKind : uint8_t {
    StreamedRevolution = 1,  // the "Cloud" packets of one revolution
    PolledDistances = 2,     // one "RScan": 540 values
    PolledIntensities = 3,   // one "RStre": 540 values
    IoStates = 4,            // one "WSimu" reply: Inport and Outport
};

struct RecordingHeader {
    int version = recording::FormatVersion;
    int linkType = 1;     // 0 serial (polled scans), 1 Ethernet (stream)
    int deviceType = 0;   // 0..4: the model the scan values were clamped for
    qint64 startMsSinceEpoch = 0;
};

// Where one record sits in the file's bytes.
struct RecordEntry {
    RecordKind kind = RecordKind::IoStates;
    bool deflated = false;
    uint32_t timeMs = 0;      // since the start of the recording
    qint64 payloadOffset = 0;
    uint32_t payloadLength = 0;
};

struct RecordingIndex {
    RecordingHeader header;
    QVector<RecordEntry> records;  // in file order, times never decreasing
    qint64 wholeBytes = 0;         // bytes up to the end of the last whole record
    // Empty when the file ends with a whole record; else why reading stopped there (a cut-off
    // record, a damaged one). What came before is still good.
    QString damage;
};

struct IoSample {
    uint32_t timeMs = 0;
    int inport = 0;   // widened as a signed byte, as the link passes it on
    int outport = 0;
};

// The pure encoding, in the order the bytes stand in the file.
QByteArray encodeRecordingHeader(const RecordingHeader &header);
// A record around `plain`: deflated when that makes it smaller and `allowDeflate`.
QByteArray encodeRecord(RecordKind kind, uint32_t timeMs, const QByteArray &plain, bool allowDeflate = true);
QByteArray revolutionPayload(const MeasuredRevolution &revolution);
QByteArray polledPayload(const uint16_t *values, int count);
QByteArray ioPayload(int inport, int outport);

// Reads the header and walks the records of `size` bytes at `data`. False (with the reason in
// `error`) only when the bytes are no recording this program can read: not ours, a newer format, a
// damaged header. A damaged or cut-off record ends the index with `damage` set; records of kinds
// this version does not know are skipped.
bool indexRecording(const char *data, qint64 size, RecordingIndex *index, QString *error);

// The payload of one record (entry from indexRecording on the same bytes), inflated if need be.
bool recordPayload(const char *data, const RecordEntry &entry, QByteArray *plain, QString *error);
bool decodeRevolutionPayload(const QByteArray &plain, MeasuredRevolution *revolution, QString *error);
bool decodePolledPayload(const QByteArray &plain, QVector<uint16_t> *values, QString *error);
bool decodeIoPayload(const QByteArray &plain, IoSample *sample, QString *error);

// A recording opened for reading: the file mapped into memory, its index, and the revolutions
// decoded on demand (a ten-minute drive is far larger decoded than in the file).
class RecordingFile {
public:
    RecordingFile();
    ~RecordingFile();
    RecordingFile(const RecordingFile &) = delete;
    RecordingFile &operator=(const RecordingFile &) = delete;

    // False with a message naming the file when it cannot be read or is no recording.
    bool open(const QString &path, QString *error);
    // The same on bytes in memory (tests, fuzzing); they are copied.
    bool openBytes(const QByteArray &bytes, QString *error);

    const RecordingHeader &header() const { return index_.header; }
    const RecordingIndex &index() const { return index_; }
    // Why the file ends early, or empty.
    const QString &damage() const { return index_.damage; }

    // Revolutions: streamed ones, or polled distance scans (each with the intensities of the
    // latest polled intensity scan before it).
    int revolutionCount() const { return revolutions_.size(); }
    uint32_t revolutionTime(int n) const { return index_.records[revolutions_[n]].timeMs; }
    // Decodes revolution `n`; false with a reason when its record, though whole, does not decode.
    bool revolution(int n, MeasuredRevolution *out, QString *error) const;
    // The index of the last revolution at or before `timeMs`, -1 when none is.
    int revolutionAt(uint32_t timeMs) const;

    const QVector<IoSample> &ioSamples() const { return io_; }
    // The time of the last record.
    uint32_t durationMs() const { return index_.records.isEmpty() ? 0 : index_.records.last().timeMs; }

private:
    bool build(QString *error);
    const char *data() const;

    std::unique_ptr<QFile> file_;
    const uchar *mapped_ = nullptr;
    QByteArray bytes_;
    qint64 size_ = 0;
    RecordingIndex index_;
    QVector<int> revolutions_;       // record numbers
    QVector<int> intensityBefore_;   // polled: record number of the latest intensities, or -1
    QVector<IoSample> io_;
};

// Appends records to a file as they come, each flushed at once, so that what was written survives
// whatever ends the program. Write errors are kept: the first one stops the recording.
//
// The records go to a new file beside `path` that takes its name with the first revolution: an
// older file of that name stays as it was until there is something to replace it with, and a
// recording that never got a revolution leaves nothing behind.
class RecordingWriter {
public:
    RecordingWriter();
    ~RecordingWriter();

    // Creates the file beside `path` and writes the header.
    bool open(const QString &path, const RecordingHeader &header, QString *error);
    bool isOpen() const { return file_ != nullptr; }
    // True once the first revolution has put the file in place under its name.
    bool isPlaced() const { return placed_; }
    bool addRevolution(uint32_t timeMs, const MeasuredRevolution &revolution);
    bool addPolled(RecordKind kind, uint32_t timeMs, const uint16_t *values, int count);
    bool addIo(uint32_t timeMs, int inport, int outport);
    void close();

    qint64 bytesWritten() const { return written_; }
    int revolutionsWritten() const { return revolutions_; }
    // The time of the last record written: how long the file's recording lasts.
    uint32_t lastTimeMs() const { return lastTime_; }
    // The times of the first and the last revolution written (0 before the first).
    uint32_t firstRevolutionMs() const { return firstRevolution_; }
    uint32_t lastRevolutionMs() const { return lastRevolution_; }
    // The reason of the first failed write, or empty.
    const QString &error() const { return error_; }

private:
    bool append(const QByteArray &record);
    bool place();
    void noteRevolution();

    std::unique_ptr<QFile> file_;
    QString path_;
    bool placed_ = false;
    qint64 written_ = 0;
    int revolutions_ = 0;
    uint32_t lastTime_ = 0;
    uint32_t firstRevolution_ = 0;
    uint32_t lastRevolution_ = 0;
    QString error_;
};

} // namespace fieldsmith
