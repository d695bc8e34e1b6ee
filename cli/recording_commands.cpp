/*
 * Carries out three commands on recorded scans: recording from a sensor, evaluating a recording
 * against a design, and exporting one as CSV. Recording is driven by signals inside a local event
 * loop: the opened link starts the recorder, a timer watches its progress, and the loop ends when
 * enough was scanned or something failed. The other two need no sensor and read a finished
 * recording, going on with its readable part when it is damaged. Results go to `out`, notes and
 * problems to `err`, and the return value is an ExitCode.
 */
#include "recording_commands.h"

#include "cli_app.h"
#include "design_file.h"
#include "device_type.h"
#include "drive_evaluation.h"
#include "file_commit.h"
#include "records.h"
#include "recording_file.h"
#include "scan_recorder.h"
#include "sensor_connection.h"
#include "serial_comm.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace fieldsmith {

namespace {

// Three decimals keep every millisecond: 1500 becomes "1.500".
QString seconds(uint32_t ms) { return QString::number(ms / 1000.0, 'f', 3); }

QString linkText(int linkType) { return linkType == 0 ? QStringLiteral("serial") : QStringLiteral("Ethernet"); }

// Damage is not a failure: the caller gets true and works with the part before it, and the user
// gets a note saying how far that reaches.
bool openRecording(const QString &path, RecordingFile *file, QTextStream &err)
{
    QString error;
    if (!file->open(path, &error)) {
        err << "fieldsmith-cli: " << error << '\n';
        return false;
    }
    if (!file->damage().isEmpty())
        err << "fieldsmith-cli: note: " << QFileInfo(path).fileName() << ' ' << file->damage() << "; read up to "
            << seconds(file->durationMs()) << " s\n";
    return true;
}

uint32_t onTime(const QVector<Trip> &trips)
{
    uint32_t sum = 0;
    for (const Trip &t : trips)
        sum += t.durationMs();
    return sum;
}

QString tripCount(int n) { return n == 1 ? QStringLiteral("1 trip") : QStringLiteral("%1 trips").arg(n); }

// `withGroup` is set when the group follows the recorded inputs and can change from trip to trip.
// With a fixed group, the "group" at the top of the document already names it.
QJsonArray tripsJson(const QVector<Trip> &trips, bool withGroup)
{
    QJsonArray a;
    for (const Trip &t : trips) {
        QJsonObject o;
        o[QStringLiteral("startS")] = t.startMs / 1000.0;
        o[QStringLiteral("durationS")] = t.durationMs() / 1000.0;
        if (withGroup)
            o[QStringLiteral("group")] = t.group;
        o[QStringLiteral("open")] = t.open;
        a.append(o);
    }
    return a;
}

// The model angle in degrees of a recorded step, as the tables show angles.
double modelDegrees(const MeasuredRevolution &r, const ScanSegment &s, int i)
{
    // A polled revolution has a fixed grid and ignores the segment: step 0 is at 225 degrees, step
    // 90 at 180, and the angle falls by half a degree a step.
    if (r.polled)
        return 225.0 - 0.5 * i;
    // The span is divided by the number of steps, so the last one lies one step short of the
    // segment's end. With a start angle of 90, a span of 90 and 180 distances, step 10 is at 5
    // degrees. The divisor is not 0, because exportCommand() calls this only for indexes within
    // `distance`.
    return s.startAngle - 90 + double(i) * segmentSpan(s) / s.distance.size();
}

} // namespace

int recordCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err)
{
    SensorUrl url;
    QString error;
    if (!parseSensorUrl(o.sensor, NetworkEndpoints().sensorPort, &url, &error)) {
        err << "fieldsmith-cli: " << error << '\n';
        return ExitUsage;
    }
    Records records;
    SensorConnection connection(records.scanBuffers, records.areaModel, records.sensorParameters, o.timings);
    // The same four response timeouts that later count as silence, so 500 ms for a response allows
    // 2000 ms to connect.
    connection.setConnectTimeout(4 * o.timings.responseTimeoutMs);
    ScanRecorder recorder;
    // The context object of every connection made below. It is declared after the connection and
    // the recorder and so destroyed before them, which cuts off the lambdas before either can
    // signal from its destructor.
    QEventLoop loop;
    int code = ExitOk;
    QString problem;
    // The first failure wins, so a later one that follows from it cannot replace its reason. A
    // normal end calls loop.quit() directly and leaves `code` at ExitOk.
    const auto end = [&](int exitCode, const QString &why) {
        if (code == ExitOk) {
            code = exitCode;
            problem = why;
        }
        loop.quit();
    };
    // The N seconds count from the first revolution, and the recording ends with the first
    // revolution at or after them. A sensor silent for as long as four unanswered requests would be has
    // stopped answering: the recording is short, and says so.
    const qint64 silenceMs = 4 * qint64(o.timings.responseTimeoutMs);
    // The first scan also waits for the link to ask for it.
    const qint64 firstScanMs = silenceMs + std::max(o.timings.streamRestartMs, o.timings.serialScanPollMs);
    // The revolution count at the last tick that found a new one; 0 means that no scan has come
    // yet, which selects the longer time limit and the other message.
    int seen = 0;
    QElapsedTimer sinceRevolution;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!recorder.isRecording())
            return;
        if (recorder.revolutions() != seen) {
            seen = recorder.revolutions();
            sinceRevolution.restart();
            // For 10 seconds asked, a scan reaching 9975 ms goes on and one reaching 10000 ms ends
            // the recording.
            if (recorder.scannedMs() >= uint32_t(o.seconds) * 1000)
                loop.quit();
        } else if (sinceRevolution.elapsed() > (seen == 0 ? firstScanMs : silenceMs)) {
            // With 500 ms for a response, 1000 ms for a stream restart and 200 ms for a serial
            // poll, the first scan may take 2000 + 1000 = 3000 ms, and each later gap 2000 ms.
            end(ExitNotReached, seen == 0 ? QStringLiteral("sent no scan within %1 s").arg(seconds(uint32_t(firstScanMs)))
                                          : QStringLiteral("stopped answering after %1 s of the %2 s asked for")
                                                .arg(seconds(recorder.recordedMs()))
                                                .arg(o.seconds));
        }
    });
    QObject::connect(&connection, &SensorConnection::failed, &loop,
                     [&](const QString &reason) { end(ExitNotReached, reason); });
    QObject::connect(&connection, &SensorConnection::lost, &loop,
                     [&](const QString &reason) { end(ExitNotReached, reason); });
    // The output path is put in front here, because the report at the end adds the sensor's
    // address only for ExitNotReached.
    QObject::connect(&recorder, &ScanRecorder::failed, &loop,
                     [&](const QString &reason) { end(ExitUsage, o.output + QStringLiteral(": ") + reason); });
    QObject::connect(&connection, &SensorConnection::opened, &loop, [&] {
        SERIAL_COMM *link = connection.link();
        link->SetMaxRange(o.model);
        QString why;
        // The recorder starts before the link is asked to send anything, so it is in place for the
        // first answer. If it cannot start, the timer stays off and end() leaves the loop.
        if (!recorder.start(link, records.scanBuffers, o.model, o.output, &why)) {
            end(ExitUsage, o.output + QStringLiteral(": ") + why);
            return;
        }
        // What the window shows while connected: the IO states, the scan, on serial the intensities.
        link->OpenSendReadSimulation();
        link->OpenSendReadScanf();
        link->OpenSendReadIntensity();
        // The wait for the first scan counts from the requests, not from the connecting. The clock
        // must run before the timer does, as elapsed() is undefined on a QElapsedTimer that was
        // not started.
        sinceRevolution.start();
        watch.start();
    });
    // Opening is put off until the loop runs. If open() failed at once and signalled it before
    // exec(), quit() would have no effect and the loop would then wait with nothing to end it.
    QTimer::singleShot(0, &loop, [&] { connection.open(url); });
    loop.exec();
    // The recorder is stopped before the connection closes, since it was given that connection's
    // link.
    watch.stop();
    recorder.stop();
    connection.close();

    const bool recorded = recorder.hasRecorded();
    // Looked at only after stop() and close(), so a failure signalled during either still sets the
    // exit code and is reported.
    if (code != ExitOk) {
        err << "fieldsmith-cli: " << (code == ExitNotReached ? url.text + QStringLiteral(": ") : QString()) << problem
            << '\n';
        if (recorded)
            err << "fieldsmith-cli: " << o.output << " keeps what was recorded until then\n";
    }
    if (!recorded && !recorder.path().isEmpty())
        err << "fieldsmith-cli: nothing was recorded"
            << (QFileInfo::exists(o.output) ? QStringLiteral("; %1 was left as it was").arg(o.output) : QString()) << '\n';
    // `quiet` drops only this summary; problems still go to `err`.
    if (recorded && !o.quiet)
        out << o.output << "  " << recorder.revolutions() << " revolutions  " << recorder.droppedRevolutions()
            << " dropped  " << recorder.damagedRevolutions() << " damaged  " << recorder.bytesWritten() << " bytes  "
            << seconds(recorder.recordedMs()) << " s\n";
    return code;
}

// The exit code says whether the evaluation could be made, not what it found: trips, or a
// difference from the sensor's own outputs, still give ExitOk.
int evaluateCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err)
{
    Design design;
    QString error;
    if (!loadDesign(o.design, &design, &error)) {
        err << "fieldsmith-cli: " << o.design << ": " << error << '\n';
        return ExitUsage;
    }
    RecordingFile recording;
    if (!openRecording(o.recording, &recording, err))
        return ExitUsage;
    // Different models give a note only, and the evaluation goes on with the design as it is.
    if (recording.header().deviceType != design.deviceType)
        err << "fieldsmith-cli: note: the recording was made for " << deviceTypeInfo(recording.header().deviceType).modelText
            << ", the design is for " << deviceTypeInfo(design.deviceType).modelText << '\n';

    const DriveEvaluation e = evaluateDrive(recording, design, o.group);
    if (e.undecodable > 0)
        err << "fieldsmith-cli: note: " << e.undecodable << " revolutions did not decode and count as no echo ("
            << e.firstProblem << ")\n";
    // A negative group stands for the group that the recorded inputs select.
    const bool follow = o.group < 0;
    // At least 1, because the percentage below divides by it and a recording may have no length.
    // 1500 ms on out of 6000 ms prints 25.0 %.
    const double duration = std::max<uint32_t>(e.durationMs, 1);

    if (o.json) {
        QJsonObject root;
        root[QStringLiteral("recording")] = QFileInfo(o.recording).fileName();
        root[QStringLiteral("model")] = QLatin1String(deviceTypeInfo(recording.header().deviceType).modelText);
        root[QStringLiteral("link")] = linkText(recording.header().linkType);
        root[QStringLiteral("durationS")] = e.durationMs / 1000.0;
        root[QStringLiteral("revolutions")] = recording.revolutionCount();
        root[QStringLiteral("ioRecords")] = recording.ioSamples().size();
        // The key is present either way: null for an undamaged recording, else the text. "group"
        // below also has two types, the text "inputs" or a number.
        root[QStringLiteral("damage")] = recording.damage().isEmpty() ? QJsonValue() : QJsonValue(recording.damage());
        root[QStringLiteral("design")] = QFileInfo(o.design).fileName();
        root[QStringLiteral("group")] = follow ? QJsonValue(QStringLiteral("inputs")) : QJsonValue(o.group);
        QJsonArray outputs;
        for (int k = 0; k < 3; ++k) {
            QJsonObject output;
            output[QStringLiteral("output")] = k + 1;
            output[QStringLiteral("trips")] = tripsJson(e.trips[k], follow);
            output[QStringLiteral("onS")] = onTime(e.trips[k]) / 1000.0;
            output[QStringLiteral("recordedTrips")] = tripsJson(e.recordedTrips[k], false);
            output[QStringLiteral("recordedOnS")] = onTime(e.recordedTrips[k]) / 1000.0;
            outputs.append(output);
        }
        root[QStringLiteral("outputs")] = outputs;
        out << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
        return ExitOk;
    }

    out << "Recording: " << QFileInfo(o.recording).fileName() << "  "
        << deviceTypeInfo(recording.header().deviceType).modelText << "  " << linkText(recording.header().linkType)
        << "  " << seconds(e.durationMs) << " s  " << recording.revolutionCount() << " revolutions  "
        << recording.ioSamples().size() << " IO records\n";
    out << "Design: " << QFileInfo(o.design).fileName() << "  "
        << (follow ? QStringLiteral("the group the recorded inputs select") : QStringLiteral("group %1").arg(o.group))
        << '\n';
    for (int k = 0; k < 3; ++k) {
        const QVector<Trip> &trips = e.trips[k];
        out << "Out " << (k + 1) << "  ";
        if (trips.isEmpty()) {
            out << "no trip\n";
            continue;
        }
        const uint32_t on = onTime(trips);
        out << tripCount(trips.size()) << "  " << seconds(on) << " s on ("
            << QString::number(100.0 * on / duration, 'f', 1) << " %)\n";
        for (const Trip &t : trips) {
            out << "  at " << seconds(t.startMs) << " s for " << seconds(t.durationMs()) << " s";
            if (follow)
                out << "  group " << t.group;
            if (t.open)
                out << "  (still on at the end)";
            out << '\n';
        }
    }
    out << "Summary: design";
    for (int k = 0; k < 3; ++k)
        out << (k ? ", " : " ") << "Out " << (k + 1) << ' ' << tripCount(e.trips[k].size()) << ' '
            << seconds(onTime(e.trips[k])) << " s";
    out << "\n         sensor";
    // Without IO records nothing is known about the sensor's outputs, and "0 trips" would read as
    // if they had been seen to stay off. The JSON form shows this case by "ioRecords" being 0.
    if (recording.ioSamples().isEmpty()) {
        out << " recorded no IO states\n";
    } else {
        for (int k = 0; k < 3; ++k)
            out << (k ? ", " : " ") << "Out " << (k + 1) << ' ' << tripCount(e.recordedTrips[k].size()) << ' '
                << seconds(onTime(e.recordedTrips[k])) << " s";
        out << '\n';
    }
    return ExitOk;
}

int exportCommand(const RecordingCommandOptions &o, QTextStream &out, QTextStream &err)
{
    RecordingFile recording;
    if (!openRecording(o.recording, &recording, err))
        return ExitUsage;
    int n = 0;
    int undecodable = 0;
    bool headerDone = false;
    QString firstProblem;
    // Piece by piece: a ten-minute drive is tens of millions of rows.
    const auto next = [&](QByteArray *piece) {
        piece->clear();
        if (!headerDone) {
            piece->append("time,revolution,angle,distance,intensity\n");
            headerDone = true;
        }
        // The first call puts the header and revolution 0 into one piece. For a recording without
        // revolutions it returns true with the header alone, and the next call returns false with
        // an empty piece, so the file still gets its header.
        if (n >= recording.revolutionCount())
            return !piece->isEmpty();
        MeasuredRevolution r;
        QString why;
        if (!recording.revolution(n, &r, &why)) {
            // Keeps the reason of the first failure only. The counter must still advance or the
            // same revolution would be read forever, and true is returned because false would end
            // the file here.
            if (undecodable++ == 0)
                firstProblem = why;
            ++n;
            return true;
        }
        const QByteArray time = QByteArray::number(recording.revolutionTime(n) / 1000.0, 'f', 3);
        // The index in the recording, so a revolution that was left out shows as a gap: 0, 1, 3.
        // All rows of a revolution share its one time.
        const QByteArray revolution = QByteArray::number(n);
        for (const ScanSegment &s : r.segments) {
            // Without a positive span the steps have no angles to stand at. Polled revolutions are
            // exempt because their angles do not come from the segment.
            if (!r.polled && segmentSpan(s) <= 0)
                continue;
            for (int i = 0; i < s.distance.size(); ++i) {
                piece->append(time).append(',').append(revolution).append(',');
                piece->append(QByteArray::number(modelDegrees(r, s, i), 'f', 3)).append(',');
                piece->append(QByteArray::number(s.distance[i])).append(',');
                // value() gives 0 past the end of the list, so a segment with fewer intensities
                // than distances still fills the column.
                piece->append(QByteArray::number(s.intensity.value(i))).append('\n');
            }
        }
        ++n;
        return true;
    };
    QString error;
    if (!commitFilePieces(o.output, next, &error)) {
        err << "fieldsmith-cli: " << o.output << ": cannot write it: " << error << "; the file was left as it was\n";
        return ExitUsage;
    }
    // `next` counts these while commitFilePieces() runs, so the number is complete only from here
    // on.
    if (undecodable > 0)
        err << "fieldsmith-cli: note: " << undecodable << " revolutions did not decode and were left out ("
            << firstProblem << ")\n";
    if (!o.quiet)
        out << o.output << "  " << recording.revolutionCount() - undecodable << " revolutions\n";
    return ExitOk;
}

} // namespace fieldsmith
