#pragma once

// One sensor as the command line drives it: a connection with records of its own, opened from a
// URL, and one job run on it to its end. Several sessions run side by side in one event loop.

#include "link_config.h"
#include "sensor_job.h"
#include "sensor_url.h"

#include <QObject>

#include <memory>

namespace fieldsmith {

class SensorConnection;
struct Records;

class SensorSession : public QObject {
    Q_OBJECT
public:
    SensorSession(const SensorUrl &url, const LinkTimings &timings, QObject *parent = nullptr);
    ~SensorSession() override;

    // Opens the sensor and runs `kind` with `design` (see SensorJob); finished() follows.
    void start(SensorJob::Kind kind, const Design &design = Design());

    const SensorUrl &url() const { return url_; }
    const JobResult &result() const { return result_; }
    // The connection went away (a sensor restarted, a cable pulled) while a write was under way:
    // the sensor may hold part of the new design.
    bool lostDuringWrite() const { return lostDuringWrite_; }

signals:
    // Groups done of the running transfer, 0 to 64.
    void progress(int groups);
    void finished();

private:
    void finish(const JobResult &result);

    SensorUrl url_;
    std::unique_ptr<Records> records_;
    std::unique_ptr<SensorConnection> connection_;
    std::unique_ptr<SensorJob> job_;
    bool done_ = false;
    bool opened_ = false;
    bool lostDuringWrite_ = false;
    JobResult result_;
};

} // namespace fieldsmith
