#include "serial_comm.h"

#include "area_model.h"
#include "device_type.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace fieldsmith {

SERIAL_COMM::SERIAL_COMM(Transport *serialPort, Transport *tcpSocket, Transport *udpSocket, ScanBuffers *scan,
                         AreaModel *areas, SensorParameters *parameters, const LinkTimings &timings,
                         QObject *parent)
    : QObject(parent)
    , SerialPort(serialPort)
    , TcpSocket(tcpSocket)
    , UdpSocket(udpSocket)
    , Scan(scan)
    , Areas(areas)
    , Parameters(parameters)
    , Timings(timings)
{
    qRegisterMetaType<LinkMessage>();
    qRegisterMetaType<TransferTitle>();
    ResponseTimer.setInterval(Timings.responseTimeoutMs);
    SendTimer.setInterval(Timings.schedulerMs);
    SendTimer.start();
    LastHeard.start();

    connect(&ScanTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadScanfTime);
    connect(&IntensityTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadIntensityTime);
    connect(&SimulationTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadSimulationTime);
    connect(&ResponseTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadWriteOverTime);
    connect(&SendTimer, &QTimer::timeout, this, &SERIAL_COMM::SerialPortSendData);
    for (Transport *transport : {serialPort, tcpSocket, udpSocket})
        if (transport)
            connect(transport, &Transport::bytesArrived, this, &SERIAL_COMM::SerialPortReceiveData);
}

SERIAL_COMM::~SERIAL_COMM() = default;

// ---------------------------------------------------------------------------------------------
// Plain operations

void SERIAL_COMM::setTimings(const LinkTimings &timings)
{
    Timings = timings;
    ResponseTimer.setInterval(Timings.responseTimeoutMs);
    SendTimer.setInterval(Timings.schedulerMs);
}

void SERIAL_COMM::SetMaxRange(int deviceType)
{
    if (deviceType >= 0 && deviceType < DeviceTypeCount)
        MaxRange = deviceTypeInfo(deviceType).scanClamp;
}

void SERIAL_COMM::ClearLinkState()
{
    PendingCommand = NoCommand;
    LateAreaWriteReplies = 0;
    Flags = RequestFlags();
}

void SERIAL_COMM::StopResponseTimer() { ResponseTimer.stop(); }

void SERIAL_COMM::ResumeResponseTimer()
{
    if (PendingCommand != NoCommand)
        ResponseTimer.start();
}

bool SERIAL_COMM::transferRunning() const
{
    return Flags.ReadAreasRequest || Flags.WriteAreasRequest || Flags.ReadCasesRequest || Flags.WriteCasesRequest
        || Flags.ReadParametersRequest || Flags.WriteParametersRequest;
}

void SERIAL_COMM::cancelTransfer()
{
    if (!transferRunning())
        return;
    static const int transferCommands[] = {CmdRArea, CmdWArea, CmdRCase, CmdWCase, CmdRPara, CmdWPara};
    if (std::find(std::begin(transferCommands), std::end(transferCommands), PendingCommand)
        != std::end(transferCommands)) {
        CancelledCommand = PendingCommand;
        PendingCommand = NoCommand;
        ResponseTimer.stop();
    }
    Flags.ReadAreasRequest = Flags.WriteAreasRequest = false;
    Flags.ReadCasesRequest = Flags.WriteCasesRequest = false;
    Flags.ReadParametersRequest = Flags.WriteParametersRequest = false;
    AreaReadIndex = 0;
    AreaWriteIndex = 0;
    LateAreaWriteReplies = 0;
    emit Reports.progressClosed();
}

// ---------------------------------------------------------------------------------------------
// Public slots

void SERIAL_COMM::OpenSendReadScanf()
{
    ScanTimer.setInterval(Scan->LinkType == 1 ? Timings.streamRestartMs : Timings.serialScanPollMs);
    ScanTimer.start();
}

void SERIAL_COMM::CloseSendReadScanf() { ScanTimer.stop(); }

void SERIAL_COMM::OpenSendReadIntensity()
{
    if (Scan->LinkType != 0)
        return;
    IntensityTimer.setInterval(Timings.serialIntensityPollMs);
    IntensityTimer.start();
}

void SERIAL_COMM::CloseSendReadIntensity() { IntensityTimer.stop(); }

void SERIAL_COMM::OpenSendReadSimulation()
{
    SimulationTimer.setInterval(Timings.ioSimulationMs);
    SimulationTimer.start();
}

void SERIAL_COMM::CloseSendReadSimulation() { SimulationTimer.stop(); }

void SERIAL_COMM::CloseSerialPortSlots()
{
    ReceiveBuffer.clear();
    Scan->CloudWriteIndex = 0;
    Scan->CloudPointCount = 0;
    std::memset(Scan->CloudDistanceX, 0, sizeof Scan->CloudDistanceX);
    std::memset(Scan->CloudDistanceY, 0, sizeof Scan->CloudDistanceY);
    std::memset(Scan->CloudIntensityX, 0, sizeof Scan->CloudIntensityX);
    std::memset(Scan->CloudIntensityY, 0, sizeof Scan->CloudIntensityY);
}

void SERIAL_COMM::SensorRebootSlots() { Flags.RebootRequest = true; }

void SERIAL_COMM::stopStreamBeforeTransfer()
{
    if (Scan->LinkType == 1 && PendingCommand == NoCommand)
        sendRequest(NoCommand, buildRAutoRequest(false));
}

void SERIAL_COMM::ReadSensorAllDataSlots()
{
    stopStreamBeforeTransfer();
    Flags.ReadAreasRequest = true;
    Flags.ReadCasesRequest = true;
    Flags.ReadParametersRequest = true;
}

void SERIAL_COMM::WriteSensorAllDataSlots()
{
    // The frames would carry only the low 16 bits and the first 100 vertices: the sensor would
    // guard another area than the one shown. Refuse before even the stream is stopped.
    const QVector<WireProblem> problems = checkWireLimits(Areas->groups);
    if (!problems.isEmpty()) {
        LinkMessage message;
        message.id = LinkMessage::DesignRefused;
        message.wireProblems = problems;
        emit Reports.message(message);
        return;
    }
    stopStreamBeforeTransfer();
    Flags.WriteAreasRequest = true;
    Flags.WriteCasesRequest = true;
    Flags.WriteParametersRequest = true;
}

void SERIAL_COMM::SensorInformationSlots() { Flags.InfoRequest = true; }

// ---------------------------------------------------------------------------------------------
// Timers

void SERIAL_COMM::ReadScanfTime() { Flags.ScanTick = true; }
void SERIAL_COMM::ReadIntensityTime() { Flags.IntensityTick = true; }
void SERIAL_COMM::ReadSimulationTime() { Flags.SimulationTick = true; }

void SERIAL_COMM::ReadWriteOverTime()
{
    // Every request is idempotent: the flags and group counters still stand, so the scheduler
    // sends the same request again (the same group of an area transfer). Only a run of four
    // time-outs of one request gives up; a good reply in between ends the run.
    PendingCommand = NoCommand;
    ++TimeoutCount;
    if (TimeoutCount <= 3)
        return;

    TimeoutCount = 0;
    AreaReadIndex = 0;
    AreaWriteIndex = 0;
    LateAreaWriteReplies = 0;
    Flags = RequestFlags();
    ScanTimer.stop();
    IntensityTimer.stop();
    SimulationTimer.stop();
    ResponseTimer.stop();
    emit Reports.progressClosed();
    show(LinkMessage::ConnectTimeout);
}

// ---------------------------------------------------------------------------------------------
// Sending

Transport *SERIAL_COMM::selectedTransport() const
{
    if (Scan->LinkType == 0)
        return SerialPort;
    if (Scan->LinkType == 1 && Scan->EthernetMode == 0)
        return TcpSocket;
    if (Scan->LinkType == 1 && Scan->EthernetMode == 1)
        return UdpSocket;
    return nullptr;
}

void SERIAL_COMM::sendRequest(int code, const QByteArray &frame)
{
    if (code != NoCommand) {
        PendingCommand = code;
        // A new request of the same kind: any late answer to the cancelled one is now ambiguous.
        if (CancelledCommand == code)
            CancelledCommand = NoCommand;
    }
    SendLength = std::min<int>(frame.size(), frame::MaxFrameLength);
    std::memcpy(SendBuffer.data(), frame.constData(), static_cast<size_t>(SendLength));
    ResponseTimer.start();
    if (Transport *transport = selectedTransport())
        transport->write(SendBuffer.data(), SendLength);
}

void SERIAL_COMM::sendAreaRead()
{
    if (AreaReadIndex > AreaModel::GroupCount - 1)
        return;
    sendRequest(CmdRArea, buildRAreaRequest(AreaReadIndex));
    emit Reports.progressShown();
    emit Reports.progressTitleChanged(TransferTitle::Upload);
}

void SERIAL_COMM::sendAreaWrite()
{
    if (AreaWriteIndex > AreaModel::GroupCount - 1) {
        AreaWriteIndex = 0;
        return;
    }
    if (LateAreaWriteReplies > 0 && !LateAreaWriteDeadline.hasExpired())
        return;
    LateAreaWriteReplies = 0;
    emit Reports.progressShown();
    sendRequest(CmdWArea, buildWAreaRequest(AreaWriteIndex, Areas->groups[AreaWriteIndex]));
}

void SERIAL_COMM::sendReboot() { sendRequest(CmdRBoot, buildTagOnlyRequest("RBoot")); }
void SERIAL_COMM::sendCaseRead() { sendRequest(CmdRCase, buildTagOnlyRequest("RCase")); }
void SERIAL_COMM::sendCaseWrite() { sendRequest(CmdWCase, buildWCaseRequest(Areas->groups)); }
void SERIAL_COMM::sendInfo() { sendRequest(CmdRPrda, buildTagOnlyRequest("RPrda")); }
void SERIAL_COMM::sendParameterRead() { sendRequest(CmdRPara, buildTagOnlyRequest("RPara")); }
void SERIAL_COMM::sendParameterWrite() { sendRequest(CmdWPara, buildWParaRequest(*Parameters)); }
void SERIAL_COMM::sendSimulation() { sendRequest(CmdWSimu, buildWSimuRequest(*Areas)); }

void SERIAL_COMM::sendScanPoll()
{
    // The Ethernet sensor streams: the tick only restarts the stream and expects no reply.
    if (Scan->LinkType == 1) {
        sendRequest(NoCommand, buildRAutoRequest(true));
        Flags.ScanTick = false;
    } else {
        sendRequest(CmdRScan, buildTagOnlyRequest("RScan"));
    }
}

void SERIAL_COMM::sendIntensityPoll()
{
    if (Scan->LinkType == 1)
        Flags.IntensityTick = false;  // the stream carries the intensities
    else
        sendRequest(CmdRStre, buildTagOnlyRequest("RStre"));
}

void SERIAL_COMM::SerialPortSendData()
{
    struct Rule {
        bool RequestFlags::*wanted;
        void (SERIAL_COMM::*send)();
    };
    // Priority order, highest first.
    static const Rule rules[] = {
        {&RequestFlags::RebootRequest, &SERIAL_COMM::sendReboot},
        {&RequestFlags::ReadAreasRequest, &SERIAL_COMM::sendAreaRead},
        {&RequestFlags::WriteAreasRequest, &SERIAL_COMM::sendAreaWrite},
        {&RequestFlags::ReadCasesRequest, &SERIAL_COMM::sendCaseRead},
        {&RequestFlags::WriteCasesRequest, &SERIAL_COMM::sendCaseWrite},
        {&RequestFlags::InfoRequest, &SERIAL_COMM::sendInfo},
        {&RequestFlags::ReadParametersRequest, &SERIAL_COMM::sendParameterRead},
        {&RequestFlags::WriteParametersRequest, &SERIAL_COMM::sendParameterWrite},
        {&RequestFlags::SimulationTick, &SERIAL_COMM::sendSimulation},
        {&RequestFlags::ScanTick, &SERIAL_COMM::sendScanPoll},
        {&RequestFlags::IntensityTick, &SERIAL_COMM::sendIntensityPoll},
    };
    // The first wanted request decides the tick: while the link is busy it waits, and nothing
    // behind it in this order may overtake it.
    for (const Rule &rule : rules) {
        if (!(Flags.*rule.wanted))
            continue;
        if (PendingCommand == NoCommand)
            (this->*rule.send)();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void SERIAL_COMM::SerialPortReceiveData()
{
    if (Transport *transport = selectedTransport())
        ReceiveBuffer.append(transport->takeArrived());
    runReceivePass();
}

void SERIAL_COMM::receiveBytes(const QByteArray &bytes)
{
    ReceiveBuffer.append(bytes);
    runReceivePass();
}

void SERIAL_COMM::runReceivePass()
{
    static const ReplyKind serialOrder[] = {
        ReplyKind::RBoot, ReplyKind::RPrda, ReplyKind::RScan, ReplyKind::RStre, ReplyKind::RArea, ReplyKind::WArea,
        ReplyKind::RPara, ReplyKind::WPara, ReplyKind::RCase, ReplyKind::WCase, ReplyKind::WSimu,
    };
    static const ReplyKind ethernetOrder[] = {
        ReplyKind::RBoot, ReplyKind::RPrda, ReplyKind::Cloud, ReplyKind::RArea, ReplyKind::WArea,
        ReplyKind::RPara, ReplyKind::WPara, ReplyKind::RCase, ReplyKind::WCase, ReplyKind::WSimu,
    };
    static const ReplyKind otherOrder[] = {
        ReplyKind::RBoot, ReplyKind::RPrda, ReplyKind::RArea, ReplyKind::WArea,
        ReplyKind::RPara, ReplyKind::WPara, ReplyKind::RCase, ReplyKind::WCase, ReplyKind::WSimu,
    };
    const ReplyKind *order = otherOrder;
    int count = int(std::size(otherOrder));
    if (Scan->LinkType == 0) {
        order = serialOrder;
        count = int(std::size(serialOrder));
    } else if (Scan->LinkType == 1) {
        order = ethernetOrder;
        count = int(std::size(ethernetOrder));
    }

    QByteArray frame;
    for (int i = 0; i < count; ++i) {
        // Each frame is cut out whole before it is handled: nothing of the buffer is held across
        // a handler.
        if (cutFrame(ReceiveBuffer, order[i], frame) != CutResult::Frame)
            continue;
        if (order[i] == ReplyKind::Cloud) {
            // Streamed packets are no replies and arrive several per read when the stream is fast:
            // taking one per pass would pile them up until the buffer limit throws revolutions away.
            do
                handleCloud(frame);
            while (Scan->LinkType == 1 && cutFrame(ReceiveBuffer, ReplyKind::Cloud, frame) == CutResult::Frame);
            continue;
        }
        switch (order[i]) {
        case ReplyKind::RBoot: handleReboot(); break;
        case ReplyKind::RPrda: handleProductInfo(frame); break;
        case ReplyKind::RScan: handleScan(frame); break;
        case ReplyKind::Cloud: handleCloud(frame); break;
        case ReplyKind::RStre: handleIntensity(frame); break;
        case ReplyKind::RArea: handleAreaRead(frame); break;
        case ReplyKind::WArea: handleAreaWrite(frame); break;
        case ReplyKind::RPara: handleParameterRead(frame); break;
        case ReplyKind::WPara: handleParameterWrite(frame); break;
        case ReplyKind::RCase: handleCaseRead(frame); break;
        case ReplyKind::WCase: handleCaseWrite(frame); break;
        case ReplyKind::WSimu: handleSimulation(frame); break;
        }
    }
    if (ReceiveBuffer.size() > ReceiveBufferLimit)
        ReceiveBuffer.clear();
}

void SERIAL_COMM::replyArrived()
{
    ResponseTimer.stop();
    TimeoutCount = 0;
    LastHeard.start();
    ++RepliesTaken;
}

bool SERIAL_COMM::answersPending(int code) const
{
    // A late reply to an earlier request (one that timed out, or of another kind) must not be
    // taken for the answer to the one now pending.
    return PendingCommand == code;
}

bool SERIAL_COMM::dropCancelledReply(int code)
{
    if (CancelledCommand != code)
        return false;
    CancelledCommand = NoCommand;
    return true;
}

void SERIAL_COMM::show(LinkMessage::Id id, int status)
{
    LinkMessage message;
    message.id = id;
    message.status = status;
    emit Reports.message(message);
}

void SERIAL_COMM::showStatusError(quint8 status)
{
    if (status == 1)
        show(LinkMessage::ParametersSettingError);
    else if (status == 2)
        show(LinkMessage::FlashWriteError);
}

void SERIAL_COMM::stopWriteAll(LinkMessage::Id id, quint8 status, int group)
{
    AreaWriteIndex = 0;
    Flags.WriteAreasRequest = false;
    Flags.WriteCasesRequest = false;
    Flags.WriteParametersRequest = false;
    emit Reports.progressClosed();
    LinkMessage message;
    message.id = id;
    message.status = status;
    message.group = group;
    emit Reports.message(message);
}

// ---------------------------------------------------------------------------------------------
// Reply handlers. Each clears PendingCommand as its very last step. What they report is taken up
// only after the pass (every listener is queued), so no event loop runs inside one.

void SERIAL_COMM::handleReboot()
{
    if (!answersPending(CmdRBoot))
        return;
    replyArrived();
    show(LinkMessage::RebootComplete);
    Flags.RebootRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleProductInfo(const QByteArray &frame)
{
    if (!answersPending(CmdRPrda))
        return;
    replyArrived();
    LinkMessage message;
    message.id = LinkMessage::ProductInformation;
    message.product = decodeProductInfo(frame);
    emit Reports.message(message);
    Flags.InfoRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleScan(const QByteArray &frame)
{
    if (!answersPending(CmdRScan))
        return;
    applyScanReply(frame, Scan->ScanDistance, MaxRange);
    replyArrived();
    emit ReceiveScanfData();
    Flags.ScanTick = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleIntensity(const QByteArray &frame)
{
    if (!answersPending(CmdRStre))
        return;
    applyScanReply(frame, Scan->ScanIntensity, MaxRange);
    replyArrived();
    emit ReceiveIntensityData();
    Flags.IntensityTick = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCloud(const QByteArray &frame)
{
    // Streamed packets are not replies: the request bookkeeping is left alone.
    if (CloudPacketTap)
        CloudPacketTap(frame);
    LastHeard.start();
    if (applyCloudPacket(frame, *Scan, MaxRange)) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}

void SERIAL_COMM::handleAreaRead(const QByteArray &frame)
{
    if (dropCancelledReply(CmdRArea))
        return;
    // The reply names its group: one for another group the sensor holds answers an earlier
    // request. A group above 63 is none the sensor holds; such an answer changes nothing and
    // still counts as the step for the group asked, or the read would ask for it for ever.
    const AreaReply reply = decodeAreaReply(frame);
    const bool outOfRange = reply.group >= AreaModel::GroupCount;
    if (!answersPending(CmdRArea) || (!outOfRange && reply.group != AreaReadIndex))
        return;
    replyArrived();
    applyAreaReply(reply, Areas->groups);
    ++AreaReadIndex;
    emit Reports.progressChanged(AreaReadIndex);
    if (AreaReadIndex > AreaModel::GroupCount - 1) {
        AreaReadIndex = 0;
        Flags.ReadAreasRequest = false;
    }
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleAreaWrite(const QByteArray &frame)
{
    if (dropCancelledReply(CmdWArea))
        return;
    if (!answersPending(CmdWArea)) {
        if (LateAreaWriteReplies > 0)
            --LateAreaWriteReplies;
        return;
    }
    // Every time-out of this request left a send whose answer may still come. Such an answer
    // arrives about one time-out period after the one taken now for each send it is older than;
    // half a time-out more allows for a line that is not quite regular.
    const int unanswered = TimeoutCount;
    replyArrived();
    if (unanswered > 0) {
        LateAreaWriteReplies = unanswered;
        const qint64 period = qint64(Timings.responseTimeoutMs) + Timings.schedulerMs;
        LateAreaWriteDeadline.setRemainingTime(unanswered * period + Timings.responseTimeoutMs / 2);
    }
    const quint8 status = decodeStatus(frame);
    if (status == 0) {
        ++AreaWriteIndex;
        emit Reports.progressTitleChanged(TransferTitle::Download);
        emit Reports.progressChanged(AreaWriteIndex);
        if (AreaWriteIndex > AreaModel::GroupCount - 1) {
            AreaWriteIndex = 0;
            Flags.WriteAreasRequest = false;
        }
    } else if (status == 1 || status == 2) {
        // The rest of the write-all would end in "Parameters Write Complete" over a design the
        // sensor did not take.
        stopWriteAll(LinkMessage::AreaWriteRefused, status, AreaWriteIndex);
    } else {
        // Writing the same group again would repeat the same answer for ever.
        stopWriteAll(LinkMessage::AreaWriteUnknownStatus, status);
    }
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleParameterRead(const QByteArray &frame)
{
    if (dropCancelledReply(CmdRPara))
        return;
    if (!answersPending(CmdRPara))
        return;
    replyArrived();
    applyParameterReply(decodeParameterReply(frame), *Parameters);
    show(LinkMessage::ParametersReadOk);
    emit ReceiveParameters();
    emit Reports.progressClosed();
    Flags.ReadParametersRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleParameterWrite(const QByteArray &frame)
{
    if (dropCancelledReply(CmdWPara))
        return;
    if (!answersPending(CmdWPara))
        return;
    replyArrived();
    const quint8 status = decodeStatus(frame);
    if (status == 0) {
        emit Reports.progressClosed();
        show(LinkMessage::ParametersWriteComplete);
    } else {
        showStatusError(status);
    }
    Flags.WriteParametersRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCaseRead(const QByteArray &frame)
{
    if (dropCancelledReply(CmdRCase))
        return;
    if (!answersPending(CmdRCase))
        return;
    replyArrived();
    applyCaseReply(decodeCaseReply(frame), Areas->groups);
    Flags.ReadCasesRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCaseWrite(const QByteArray &frame)
{
    if (dropCancelledReply(CmdWCase))
        return;
    if (!answersPending(CmdWCase))
        return;
    replyArrived();
    const quint8 status = decodeStatus(frame);
    if (status == 1 || status == 2)
        stopWriteAll(LinkMessage::CaseWriteRefused, status);
    else if (status != 0)
        stopWriteAll(LinkMessage::CaseWriteUnknownStatus, status);  // not to be reported as written
    Flags.WriteCasesRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleSimulation(const QByteArray &frame)
{
    if (!answersPending(CmdWSimu))
        return;
    const SimulationReply io = decodeSimulationReply(frame);
    Flags.SimulationTick = false;
    replyArrived();
    emit IOPortSignals(widenIoByte(io.inport), widenIoByte(io.outport));
    PendingCommand = NoCommand;
}

} // namespace fieldsmith
