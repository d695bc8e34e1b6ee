#pragma once

// Records what a sensor link receives: the streamed revolutions or the polled scans and the IO
// states, each with its time since the start, into a recording file as it arrives. The window's
// Record action and the command line's record both use it; it shows nothing.

#include "recording_file.h"
#include "revolution_frames.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace fieldsmith {

class SERIAL_COMM;
struct ScanBuffers;

class ScanRecorder : public QObject {
    Q_OBJECT
public:
    explicit ScanRecorder(QObject *parent = nullptr);
    ~ScanRecorder() override;

    // Starts recording what `link` receives into `path` (replaced if it exists); `scan` is the
    // record the link writes (its LinkType says what is recorded), `deviceType` the model the
    // values are limited for. False with the system's reason when the file cannot be created.
    bool start(SERIAL_COMM *link, const ScanBuffers &scan, int deviceType, const QString &path, QString *error);
    // Safe to call twice; what was recorded stays in the file.
    void stop();

    bool isRecording() const { return writer_.isOpen(); }
    qint64 elapsedMs() const { return isRecording() ? clock_.elapsed() : stoppedAfterMs_; }
    qint64 bytesWritten() const { return writer_.bytesWritten(); }
    int revolutions() const { return writer_.revolutionsWritten(); }
    // How long the recording in the file lasts: the time of its last record.
    uint32_t recordedMs() const { return writer_.lastTimeMs(); }
    // From the first revolution recorded to the last.
    uint32_t scannedMs() const { return writer_.lastRevolutionMs() - writer_.firstRevolutionMs(); }
    // Whether the file is in place under its name: only once a revolution was recorded.
    bool hasRecorded() const { return writer_.isPlaced(); }
    // Revolutions received but not recorded (never completed, or too large to be one), and
    // revolutions recorded with a packet missing (the link dropped a damaged one).
    int droppedRevolutions() const { return assembler_.dropped() + refused_; }
    int damagedRevolutions() const { return damaged_; }
    const QString &path() const { return path_; }

signals:
    // A write failed (a full disk ...): the recording has stopped, what was written is kept.
    void failed(const QString &reason);

private:
    uint32_t now() const { return static_cast<uint32_t>(clock_.elapsed()); }
    void addRevolution(const MeasuredRevolution &revolution);
    void check(bool written);

    RecordingWriter writer_;
    RevolutionAssembler assembler_;
    QElapsedTimer clock_;
    const ScanBuffers *scan_ = nullptr;
    QPointer<SERIAL_COMM> link_;
    QList<QMetaObject::Connection> connections_;
    QString path_;
    qint64 stoppedAfterMs_ = 0;
    int refused_ = 0;
    int damaged_ = 0;
};

} // namespace fieldsmith
