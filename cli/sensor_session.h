#pragma once

// One sensor as the command line drives it: opens the device named by a URL, runs the link's
// write-all and/or read-all to their end, and reports one result. Several sessions run side by
// side in one event loop, each with its own device, link and records.

#include "design_compare.h"
#include "link_config.h"
#include "link_reports.h"
#include "sensor_url.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QIODevice;
class QUdpSocket;

namespace fieldsmith {

class SERIAL_COMM;
class Transport;
struct ScanBuffers;

struct SessionResult {
    enum Outcome {
        Written,      // write accepted (and, with verify, read back equal)
        Read,         // read complete
        Different,    // verify found differences
        Refused,      // the sensor refused part of the write
        NotReached,   // the device could not be opened or connected
        TimedOut,     // the sensor stopped answering
    };
    Outcome outcome = Read;
    QString message;  // why, for Refused, NotReached and TimedOut
    QList<AreaGroup> groups;      // what was read (read, verify)
    SensorParameters parameters;  // what was read
    QVector<DesignDifference> differences;  // verify
    qint64 elapsedMs = 0;
};

// Exit code of one result: 0, 1 refused, 3 not reached or timed out, 4 different.
int exitCodeOf(const SessionResult &result);

class SensorSession : public QObject {
    Q_OBJECT
public:
    enum Job { ReadAll, WriteAll, WriteAndVerify };

    SensorSession(const SensorUrl &url, const LinkTimings &timings, QObject *parent = nullptr);
    ~SensorSession() override;

    // For the write jobs, the design to write.
    void setDesign(const QList<AreaGroup> &groups, const SensorParameters &parameters);
    void start(Job job);

    const SensorUrl &url() const { return url_; }
    const SessionResult &result() const { return result_; }

signals:
    // Groups done of the running transfer, 0 to 64.
    void progress(int groups);
    void finished();

private:
    void deviceReady();
    void onMessage(const LinkMessage &message);
    void finish(SessionResult::Outcome outcome, const QString &message = QString());
    void startRead();

    SensorUrl url_;
    LinkTimings timings_;
    Job job_ = ReadAll;
    bool reading_ = false;
    bool done_ = false;
    QString refusal_;
    QList<AreaGroup> design_;
    SensorParameters designParameters_;

    std::unique_ptr<ScanBuffers> scan_;
    std::unique_ptr<AreaModel> areas_;
    SensorParameters parameters_;
    QIODevice *device_ = nullptr;
    QUdpSocket *udp_ = nullptr;
    Transport *transport_ = nullptr;
    std::unique_ptr<SERIAL_COMM> link_;
    QTimer connectTimer_;
    QElapsedTimer clock_;
    SessionResult result_;
};

} // namespace fieldsmith
