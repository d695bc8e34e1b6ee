#include "sensor_session.h"

#include "records.h"
#include "sensor_connection.h"

#include <QTimer>

namespace fieldsmith {

SensorSession::SensorSession(const SensorUrl &url, const LinkTimings &timings, QObject *parent)
    : QObject(parent)
    , url_(url)
    , records_(std::make_unique<Records>())
    , connection_(std::make_unique<SensorConnection>(records_->scanBuffers, records_->areaModel,
                                                     records_->sensorParameters, timings))
{
    // Connecting gets as long as four silent requests would.
    connection_->setConnectTimeout(4 * timings.responseTimeoutMs);
}

// The job goes before the connection it watches, the connection before the records it reads into.
SensorSession::~SensorSession()
{
    job_.reset();
    connection_.reset();
}

void SensorSession::start(SensorJob::Kind kind, const Design &design)
{
    job_ = std::make_unique<SensorJob>(*connection_, kind, design);
    connect(job_.get(), &SensorJob::progress, this, &SensorSession::progress);
    connect(job_.get(), &SensorJob::finished, this, &SensorSession::finish);
    connect(connection_.get(), &SensorConnection::opened, this, [this] { opened_ = true; });
    connect(connection_.get(), &SensorConnection::opened, job_.get(), &SensorJob::start);
    connect(connection_.get(), &SensorConnection::failed, this, [this](const QString &reason) {
        JobResult result;
        result.outcome = JobResult::NotReached;
        result.message = reason;
        finish(result);
    });
    // Opened from the event loop, so that a failure at once still reaches a caller that starts
    // several sessions in a row.
    QTimer::singleShot(0, this, [this] { connection_->open(url_, SerialLine()); });
}

void SensorSession::finish(const JobResult &result)
{
    if (done_)
        return;
    done_ = true;
    result_ = result;
    const bool writing = job_ && (job_->kind() == SensorJob::WriteAll || job_->kind() == SensorJob::Verify);
    lostDuringWrite_ = writing && opened_ && result.outcome == JobResult::NotReached;
    connection_->close();
    emit finished();
}

} // namespace fieldsmith
