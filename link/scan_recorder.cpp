#include "scan_recorder.h"

#include "scan_buffers.h"
#include "serial_comm.h"

#include <QDateTime>

namespace fieldsmith {

ScanRecorder::ScanRecorder(QObject *parent) : QObject(parent) {}

ScanRecorder::~ScanRecorder()
{
    stop();
}

bool ScanRecorder::start(SERIAL_COMM *link, const ScanBuffers &scan, int deviceType, const QString &path,
                         QString *error)
{
    stop();
    RecordingHeader header;
    header.linkType = scan.LinkType == 0 ? 0 : 1;
    header.deviceType = deviceType;
    header.startMsSinceEpoch = QDateTime::currentMSecsSinceEpoch();
    if (!writer_.open(path, header, error))
        return false;
    path_ = path;
    scan_ = &scan;
    assembler_.reset();
    clock_.start();
    link_ = link;
    refused_ = 0;
    damaged_ = 0;
    link->setCloudPacketTap([this](const QByteArray &frame) {
        if (writer_.isOpen() && assembler_.addPacket(frame))
            addRevolution(assembler_.take());
    });
    connections_ << connect(link, &SERIAL_COMM::ReceiveScanfData, this, [this] {
        if (scan_->LinkType == 0)
            check(writer_.addPolled(RecordKind::PolledDistances, now(), scan_->ScanDistance, ScanBuffers::ScanValueCount));
    });
    connections_ << connect(link, &SERIAL_COMM::ReceiveIntensityData, this, [this] {
        if (scan_->LinkType == 0)
            check(writer_.addPolled(RecordKind::PolledIntensities, now(), scan_->ScanIntensity, ScanBuffers::ScanValueCount));
    });
    connections_ << connect(link, &SERIAL_COMM::IOPortSignals, this, [this](uint inport, uint outport) {
        check(writer_.addIo(now(), static_cast<int>(inport), static_cast<int>(outport)));
    });
    // A link that goes away ends the recording with what it has.
    connections_ << connect(link, &QObject::destroyed, this, &ScanRecorder::stop);
    return true;
}

void ScanRecorder::addRevolution(const MeasuredRevolution &revolution)
{
    // Each packet starts where the one before it ended; a gap is a packet the link did not pass on.
    for (int k = 1; k < revolution.segments.size(); ++k) {
        if (revolution.segments[k].startAngle != revolution.segments[k - 1].endAngle) {
            ++damaged_;
            break;
        }
    }
    const bool written = writer_.addRevolution(now(), revolution);
    if (!written && writer_.error().isEmpty())
        ++refused_;
    check(written);
}

void ScanRecorder::check(bool written)
{
    if (written || writer_.error().isEmpty())
        return;
    const QString reason = writer_.error();
    // Called from within the link's tap, which must not be removed while it runs: the writer
    // closes now, the tap goes once the link's pass is over.
    QPointer<SERIAL_COMM> link = link_;
    link_ = nullptr;
    stop();
    QMetaObject::invokeMethod(this, [this, link] {
        if (link && link_ != link)
            link->setCloudPacketTap({});
    }, Qt::QueuedConnection);
    emit failed(reason);
}

void ScanRecorder::stop()
{
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
    if (link_)
        link_->setCloudPacketTap({});
    link_ = nullptr;
    if (writer_.isOpen()) {
        stoppedAfterMs_ = clock_.elapsed();
        writer_.close();
    }
    scan_ = nullptr;
}

} // namespace fieldsmith
