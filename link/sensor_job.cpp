/*
 * Runs one task on an open sensor connection and reports its end through finished(). start()
 * subscribes to the link's reports and sends the first request; onMessage() and onProgressClosed()
 * then decide when the task is over, and finish() closes it. Reads and writes go through the
 * connection's own area and parameter records, so these are saved beforehand and put back at the
 * end. Verify is a write followed by a read, whose result is compared with the design.
 */
#include "sensor_job.h"

#include "area_model.h"
#include "link_reports.h"
#include "sensor_connection.h"
#include "serial_comm.h"

#include <QTimer>

namespace fieldsmith {

int exitCodeOf(const JobResult &result)
{
    // Unchecked shares 3 with the outcomes that were cut short, so the code alone does not tell
    // that a write took place; the outcome does. Only Different gives 4.
    switch (result.outcome) {
    case JobResult::Done:
        return 0;
    case JobResult::Refused:
        return 1;
    case JobResult::NotReached:
    case JobResult::TimedOut:
    case JobResult::Cancelled:
    case JobResult::Unchecked:
        return 3;
    case JobResult::Different:
        return 4;
    }
    return 1;
}

QString uncheckedWriteText(const QString &reason)
{
    // Borrows SensorJob's tr(), so this free function's text is translated in that class's
    // context.
    return SensorJob::tr("Written; the check could not finish: %1. The sensor holds the design as written, not verified.")
        .arg(reason);
}

SensorJob::SensorJob(SensorConnection &connection, Kind kind, const Design &design, QObject *parent)
    : QObject(parent)
    , connection_(&connection)
    , kind_(kind)
    , design_(design)
{
    // Needed for a JobResult to travel through a queued signal connection.
    qRegisterMetaType<JobResult>();
}

SensorJob::~SensorJob()
{
    if (connection_)
        disconnect(connection_->link()->reports(), nullptr, this, nullptr);
}

void SensorJob::start()
{
    // A job runs once: a second start() does nothing, even after the first has finished.
    if (started_)
        return;
    started_ = true;
    clock_.start();
    if (!connection_ || !connection_->isOpen()) {
        // Deferred to the event loop, so that finished() is not emitted from within start() and a
        // caller may still connect to it afterwards.
        QTimer::singleShot(0, this, [this] { finish(JobResult::NotReached, tr("not connected")); });
        return;
    }
    SERIAL_COMM *link = connection_->link();
    // Checked before the job subscribes or saves anything: the other transfer's reports do not
    // reach this job, and finish() leaves the records that transfer is using alone.
    if (link->transferRunning()) {
        QTimer::singleShot(0, this, [this] { finish(JobResult::Cancelled, tr("another transfer is running")); });
        return;
    }
    // Queued: the link reports from inside its receive pass and finishes its bookkeeping (request
    // flags, the pending mark) only afterwards; the job decides once that pass has returned.
    connect(link->reports(), &LinkReports::message, this, &SensorJob::onMessage, Qt::QueuedConnection);
    connect(link->reports(), &LinkReports::progressClosed, this, &SensorJob::onProgressClosed, Qt::QueuedConnection);
    connect(link->reports(), &LinkReports::progressChanged, this, &SensorJob::progress, Qt::QueuedConnection);
    // Queued as well: what the link reported before the connection went is taken first.
    connect(connection_.data(), &SensorConnection::lost, this,
            [this](const QString &reason) { finish(JobResult::NotReached, reason); }, Qt::QueuedConnection);

    switch (kind_) {
    case ReadAll:
    case Compare:
        startRead();
        break;
    case WriteAll:
    case Verify: {
        AreaModel &areas = connection_->areas();
        // Saved before the design replaces them. recordsSaved_ keeps startRead() from saving again
        // in a Verify, which would take the design just written for the caller's own records.
        savedGroups_ = areas.groups;
        savedParameters_ = connection_->parameters();
        savedModified_ = areas.modified;
        recordsSaved_ = true;
        areas.groups = design_.groups;
        // Fills up a design with fewer groups with default ones, so the link finds at least
        // GroupCount entries.
        while (areas.groups.size() < AreaModel::GroupCount)
            areas.groups.append(AreaGroup());
        connection_->parameters() = design_.parameters;
        // A design the wire cannot carry is refused before anything is sent; the link says so.
        link->WriteSensorAllDataSlots();
        break;
    }
    case Reboot:
        link->SensorRebootSlots();
        break;
    case Information:
        link->SensorInformationSlots();
        break;
    }
}

void SensorJob::cancel()
{
    if (!isRunning() || !connection_)
        return;
    // Does not finish the job here: giving up the transfer closes its progress, and
    // onProgressClosed() then ends the job as Cancelled.
    connection_->link()->cancelTransfer();
}

void SensorJob::startRead()
{
    if (!recordsSaved_) {
        savedGroups_ = connection_->areas().groups;
        savedParameters_ = connection_->parameters();
        savedModified_ = connection_->areas().modified;
        recordsSaved_ = true;
    }
    // From here on messages count towards the read: ParametersReadOk ends it, and the end-of-write
    // check in onMessage() no longer applies.
    reading_ = true;
    connection_->link()->ReadSensorAllDataSlots();
}

void SensorJob::onMessage(const LinkMessage &message)
{
    if (done_ || !connection_)
        return;
    switch (message.id) {
    case LinkMessage::ConnectTimeout:
        finish(JobResult::TimedOut, tr("the sensor stopped answering"));
        return;
    case LinkMessage::DesignRefused:
        if (kind_ == WriteAll || kind_ == Verify)
            finish(JobResult::Refused, linkMessageText(message));
        return;
    case LinkMessage::ParametersReadOk:
        if (reading_)
            readEnded();
        return;
    case LinkMessage::RebootComplete:
        if (kind_ == Reboot)
            finish(JobResult::Done);
        return;
    case LinkMessage::ProductInformation:
        if (kind_ == Information) {
            result_.product = message.product;
            finish(JobResult::Done);
        }
        return;
    default:
        // Only the first refusal is kept, and it does not end the job yet. If one part is refused
        // and later parts are accepted, the write runs to its end and is then reported as Refused
        // with that first text.
        if (message.isWriteRefusal() && refusal_.isEmpty())
            refusal_ = linkMessageText(message);
        break;
    }
    // A write is over when nothing of it is left to send; a refusal anywhere fails it.
    if (!reading_ && (kind_ == WriteAll || kind_ == Verify) && !connection_->link()->transferRunning()) {
        if (!refusal_.isEmpty()) {
            finish(JobResult::Refused, refusal_);
        } else if (kind_ == Verify) {
            // Set before the read starts, so that finish() turns a failure from here on into
            // Unchecked.
            written_ = true;
            startRead();
        }
        else
            finish(JobResult::Done);
    }
}

void SensorJob::onProgressClosed()
{
    if (done_ || !connection_ || connection_->link()->transferRunning())
        return;
    // A transfer that closed without its last reply was given up; whatever message belongs to
    // the close was queued before this check and has been handled by then.
    QTimer::singleShot(0, this, [this] {
        if (done_ || !connection_ || connection_->link()->transferRunning())
            return;
        // What arrived so far is taken before finish() restores the records. A Verify loses it
        // again there, as its outcome becomes Unchecked.
        if (reading_) {
            result_.design = designOf(connection_->areas(), connection_->parameters(), design_.deviceType);
            correctUnshownWords(result_.design.parameters);
            result_.hasDesign = true;
        }
        finish(JobResult::Cancelled, tr("the transfer was given up"));
    });
}

void SensorJob::readEnded()
{
    // Must come before finish(), which puts the caller's records back over the ones just read.
    result_.design = designOf(connection_->areas(), connection_->parameters(), design_.deviceType);
    correctUnshownWords(result_.design.parameters);
    result_.hasDesign = true;
    if (kind_ == Verify || kind_ == Compare) {
        result_.differences = compareDesigns(design_, result_.design);
        finish(result_.differences.isEmpty() ? JobResult::Done : JobResult::Different);
        return;
    }
    finish(JobResult::Done);
}

void SensorJob::restoreRecords()
{
    if (!recordsSaved_ || !connection_)
        return;
    // Cleared first, so the saved records are put back once and a later call cannot overwrite
    // newer changes with them.
    recordsSaved_ = false;
    connection_->areas().groups = savedGroups_;
    connection_->parameters() = savedParameters_;
    connection_->areas().modified = savedModified_;
}

void SensorJob::finish(JobResult::Outcome outcome, const QString &message)
{
    if (done_)
        return;
    // Set before anything else: reports already queued can still be delivered after the
    // disconnect, and the handlers drop them by this flag.
    done_ = true;
    if (connection_) {
        disconnect(connection_->link()->reports(), nullptr, this, nullptr);
        disconnect(connection_.data(), &SensorConnection::lost, this, nullptr);
        // A read cut short by a time-out still gives what arrived.
        if (reading_ && !result_.hasDesign && outcome == JobResult::TimedOut) {
            result_.design = designOf(connection_->areas(), connection_->parameters(), design_.deviceType);
            correctUnshownWords(result_.design.parameters);
            result_.hasDesign = true;
        }
    }
    // After the partial read above has been copied out, and before finished() is emitted, so
    // listeners find the caller's own records in the connection.
    restoreRecords();
    // The sensor took the write: whatever stopped its read-back, the write itself happened.
    if (written_ && outcome != JobResult::Done && outcome != JobResult::Different) {
        outcome = JobResult::Unchecked;
        result_.hasDesign = false;  // a part read back proves nothing
    }
    result_.outcome = outcome;
    result_.message = message;
    result_.elapsedMs = clock_.isValid() ? clock_.elapsed() : 0;
    emit finished(result_);
}

} // namespace fieldsmith
