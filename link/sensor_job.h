#pragma once

// One piece of work on an open sensor connection, from its start to one finished(result): read
// the whole design, write it, write and read it back to verify, compare with a design, reboot,
// read the product information. The link's messages still reach its presenter; the job only
// decides how the work ended.

#include "design.h"
#include "design_compare.h"
#include "frame_codec.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace fieldsmith {

class SensorConnection;
struct LinkMessage;

struct JobResult {
    enum Outcome {
        Done,        // read, written (and with verify read back equal), compared equal, rebooted, informed
        Different,   // verify or compare found differences
        Refused,     // the sensor refused part of the write, or the design was not sent at all
        NotReached,  // the connection was not open
        TimedOut,    // the sensor stopped answering
        Cancelled,   // the transfer was given up (the user's Cancel, a disconnect)
        Unchecked,   // verify: the sensor took the whole write, but its read-back could not finish
    };
    Outcome outcome = Done;
    QString message;  // why, for every outcome but Done and Different
    // What was read (read, verify, compare); after a read cut short, the part that arrived over
    // what the connection's records held before.
    Design design;
    bool hasDesign = false;
    QVector<DesignDifference> differences;  // verify, compare
    ProductInfo product;                    // information
    qint64 elapsedMs = 0;
};

class SensorJob : public QObject {
    Q_OBJECT
public:
    enum Kind { ReadAll, WriteAll, Verify, Compare, Reboot, Information };

    // `design` is what WriteAll and Verify send and what Verify and Compare expect; its device
    // type is copied into what a read gives.
    SensorJob(SensorConnection &connection, Kind kind, const Design &design = Design(), QObject *parent = nullptr);
    ~SensorJob() override;

    // Runs the job; finished() follows, never before start() returns. A job that reads or writes
    // leaves the connection's records as it found them: what was read is in the result.
    void start();
    // Gives up a running transfer; finished() follows with Cancelled.
    void cancel();

    Kind kind() const { return kind_; }
    bool isRunning() const { return started_ && !done_; }
    const JobResult &result() const { return result_; }

signals:
    // Groups done of the running transfer, 0 to 64.
    void progress(int groups);
    void finished(const fieldsmith::JobResult &result);

private:
    void onMessage(const LinkMessage &message);
    void onProgressClosed();
    void startRead();
    void readEnded();
    void finish(JobResult::Outcome outcome, const QString &message = QString());
    void restoreRecords();

    QPointer<SensorConnection> connection_;
    Kind kind_;
    Design design_;
    bool started_ = false;
    bool done_ = false;
    bool reading_ = false;
    bool written_ = false;  // the sensor took the whole write
    bool recordsSaved_ = false;
    QString refusal_;
    // The connection's records as the job found them.
    QList<AreaGroup> savedGroups_;
    SensorParameters savedParameters_;
    bool savedModified_ = false;
    QElapsedTimer clock_;
    JobResult result_;
};

// Exit code of one result for the command line: 0, 1 refused, 3 not reached, timed out,
// cancelled or written without its check, 4 different.
int exitCodeOf(const JobResult &result);

// What an Unchecked result says, in the language of the moment: the write happened, the proof did not.
QString uncheckedWriteText(const QString &reason);

} // namespace fieldsmith

Q_DECLARE_METATYPE(fieldsmith::JobResult)
