#include "serial_comm.h"

#include "area_model.h"
#include "device_type.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "user_prompts.h"

#include <QIODevice>
#include <QLabel>
#include <QPixmap>
#include <QProgressDialog>
#include <QTranslator>
#include <QUdpSocket>

#include <algorithm>
#include <cstring>

namespace fieldsmith {

namespace {
constexpr const char *kContext = "SERIAL_COMM";

// The Chinese error boxes are titled "错误" where the English ones say "Message"; the
// disambiguation keeps that apart from the completion boxes' "提示".
const struct {
    const char *source;
    const char *comment;
} kErrorTitle = QT_TRANSLATE_NOOP3("SERIAL_COMM", "Message", "error title");
} // namespace

SERIAL_COMM::SERIAL_COMM(QIODevice *serialPort, QIODevice *tcpSocket, QIODevice *udpSocket, ScanBuffers *scan,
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
    auto *label = new QLabel;
    label->setPixmap(QPixmap(QStringLiteral(":images/ConnectSensor")));
    ProgressDialog = new QProgressDialog;
    ProgressDialog->setCancelButton(nullptr);
    ProgressDialog->setRange(0, AreaModel::GroupCount);
    ProgressDialog->setWindowModality(Qt::ApplicationModal);
    ProgressDialog->setLabel(label);
    // A progress box must never be what ends the program.
    ProgressDialog->setAttribute(Qt::WA_QuitOnClose, false);
    ProgressDialog->close();

    ResponseTimer.setInterval(Timings.responseTimeoutMs);
    SendTimer.setInterval(Timings.schedulerMs);
    SendTimer.start();

    connect(&ScanTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadScanfTime);
    connect(&IntensityTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadIntensityTime);
    connect(&SimulationTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadSimulationTime);
    connect(&ResponseTimer, &QTimer::timeout, this, &SERIAL_COMM::ReadWriteOverTime);
    connect(&SendTimer, &QTimer::timeout, this, &SERIAL_COMM::SerialPortSendData);
    for (QIODevice *device : {serialPort, tcpSocket, udpSocket})
        if (device)
            connect(device, &QIODevice::readyRead, this, &SERIAL_COMM::SerialPortReceiveData);
}

SERIAL_COMM::~SERIAL_COMM()
{
    delete ProgressDialog;
}

// ---------------------------------------------------------------------------------------------
// Plain operations

void SERIAL_COMM::SetMaxRange(int deviceType)
{
    if (deviceType >= 0 && deviceType < DeviceTypeCount)
        MaxRange = deviceTypeInfo(deviceType).scanClamp;
}

void SERIAL_COMM::SetLanguageEnglish() { language_ = Language::English; }
void SERIAL_COMM::SetLanguageChinese() { language_ = Language::Chinese; }

void SERIAL_COMM::ClearLinkState()
{
    PendingCommand = NoCommand;
    Flags = RequestFlags();
}

void SERIAL_COMM::StopResponseTimer() { ResponseTimer.stop(); }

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
    AreaReadIndex = 0;
    AreaWriteIndex = 0;
    PendingCommand = NoCommand;
    ++TimeoutCount;
    if (TimeoutCount <= 3)
        return;  // the flags still stand: the scheduler asks again

    TimeoutCount = 0;
    Flags = RequestFlags();
    ScanTimer.stop();
    IntensityTimer.stop();
    SimulationTimer.stop();
    ResponseTimer.stop();
    ProgressDialog->close();
    prompts().warning(nullptr, text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Warning")),
                      text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Connect OverTimer, Check Connect")));
}

// ---------------------------------------------------------------------------------------------
// Sending

QIODevice *SERIAL_COMM::selectedDevice() const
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
    if (code != NoCommand)
        PendingCommand = code;
    SendLength = std::min<int>(frame.size(), frame::MaxFrameLength);
    std::memcpy(SendBuffer.data(), frame.constData(), static_cast<size_t>(SendLength));
    ResponseTimer.start();
    QIODevice *device = selectedDevice();
    if (device && device->isOpen())
        device->write(SendBuffer.data(), SendLength);
}

void SERIAL_COMM::sendAreaRead()
{
    if (AreaReadIndex > AreaModel::GroupCount - 1)
        return;
    sendRequest(CmdRArea, buildRAreaRequest(AreaReadIndex));
    ProgressDialog->show();
    ProgressDialog->setWindowTitle(text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Upload Data")));
}

void SERIAL_COMM::sendAreaWrite()
{
    if (AreaWriteIndex > AreaModel::GroupCount - 1) {
        AreaWriteIndex = 0;
        return;
    }
    ProgressDialog->show();
    sendRequest(CmdWArea, buildWAreaRequest(AreaWriteIndex, Areas->groups[AreaWriteIndex]));
}

void SERIAL_COMM::SerialPortSendData()
{
    const bool idle = PendingCommand == NoCommand;
    // The first wanted request decides the tick: while the link is busy it waits, and nothing
    // behind it in this order may overtake it.
    if (Flags.RebootRequest) {
        if (idle)
            sendRequest(CmdRBoot, buildTagOnlyRequest("RBoot"));
    } else if (Flags.ReadAreasRequest) {
        if (idle)
            sendAreaRead();
    } else if (Flags.WriteAreasRequest) {
        if (idle)
            sendAreaWrite();
    } else if (Flags.ReadCasesRequest) {
        if (idle)
            sendRequest(CmdRCase, buildTagOnlyRequest("RCase"));
    } else if (Flags.WriteCasesRequest) {
        if (idle)
            sendRequest(CmdWCase, buildWCaseRequest(Areas->groups));
    } else if (Flags.InfoRequest) {
        if (idle)
            sendRequest(CmdRPrda, buildTagOnlyRequest("RPrda"));
    } else if (Flags.ReadParametersRequest) {
        if (idle)
            sendRequest(CmdRPara, buildTagOnlyRequest("RPara"));
    } else if (Flags.WriteParametersRequest) {
        if (idle)
            sendRequest(CmdWPara, buildWParaRequest(*Parameters));
    } else if (Flags.SimulationTick) {
        if (idle)
            sendRequest(CmdWSimu, buildWSimuRequest(*Areas));
    } else if (Flags.ScanTick) {
        if (idle) {
            if (Scan->LinkType == 1) {
                sendRequest(NoCommand, buildRAutoRequest(true));
                Flags.ScanTick = false;
            } else {
                sendRequest(CmdRScan, buildTagOnlyRequest("RScan"));
            }
        }
    } else if (Flags.IntensityTick) {
        if (idle) {
            if (Scan->LinkType == 1)
                Flags.IntensityTick = false;
            else
                sendRequest(CmdRStre, buildTagOnlyRequest("RStre"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void SERIAL_COMM::SerialPortReceiveData()
{
    if (QIODevice *device = selectedDevice()) {
        if (auto *udp = qobject_cast<QUdpSocket *>(device)) {
            // Datagrams are read whole: a plain read would cut one at the chunk size.
            while (udp->hasPendingDatagrams()) {
                const qint64 size = udp->pendingDatagramSize();
                if (size < 0)
                    break;
                QByteArray datagram(static_cast<int>(size), '\0');
                const qint64 got = udp->readDatagram(datagram.data(), size);
                if (got > 0)
                    ReceiveBuffer.append(datagram.constData(), static_cast<int>(got));
            }
        } else {
            ReceiveBuffer.append(device->readAll());
        }
    }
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
        // A handler may let events run (message boxes, the modal progress dialog), so nothing of
        // the buffer is held across it: each frame is cut out whole before it is handled.
        if (cutFrame(ReceiveBuffer, order[i], frame) != CutResult::Frame)
            continue;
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
}

QString SERIAL_COMM::text(const char *source) const
{
    return localized(language_, kContext, source);
}

QString SERIAL_COMM::errorTitle() const
{
    if (language_ == Language::Chinese) {
        const QString t = chineseTranslator().translate(kContext, kErrorTitle.source, kErrorTitle.comment);
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(kErrorTitle.source);
}

void SERIAL_COMM::showResult(const char *title, const char *message)
{
    prompts().about(nullptr, text(title), text(message));
}

void SERIAL_COMM::showStatusError(quint8 status)
{
    if (status == 1)
        prompts().about(nullptr, errorTitle(), text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Setting Error")));
    else if (status == 2)
        prompts().about(nullptr, errorTitle(), text(QT_TRANSLATE_NOOP("SERIAL_COMM", "FLASH Write Error")));
}

// ---------------------------------------------------------------------------------------------
// Reply handlers. Each clears PendingCommand as its very last step: until then the scheduler sends
// nothing, even while a message box or the progress dialog lets events run.

void SERIAL_COMM::handleReboot()
{
    replyArrived();
    showResult(QT_TRANSLATE_NOOP("SERIAL_COMM", "Message"), QT_TRANSLATE_NOOP("SERIAL_COMM", "Sensor Reboot Complete"));
    Flags.RebootRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleProductInfo(const QByteArray &frame)
{
    replyArrived();
    const ProductInfo info = decodeProductInfo(frame);
    const QString name = info.modelCode == 10 ? QStringLiteral("KZ-XXXX") : QString();
    // Whole hundredths, so the two decimals never depend on binary rounding.
    const QString firmware = QStringLiteral("%1.%2").arg(info.firmware / 100).arg(info.firmware % 100, 2, 10, QLatin1Char('0'));
    const QString date = text(QT_TRANSLATE_NOOP("SERIAL_COMM", "%1 - %2 - %3"))
                             .arg(info.year)
                             .arg(info.month)
                             .arg(info.day);
    const QString message = text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Product Name:  ")) + name + QLatin1Char('\n')
        + text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Firmware:  ")) + firmware + QLatin1Char('\n')
        + text(QT_TRANSLATE_NOOP("SERIAL_COMM", "SerialNumber:  ")) + QString::number(info.serialNumber)
        + QLatin1Char('\n') + text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Production:  ")) + date;
    prompts().about(nullptr, text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Product Message")), message);
    Flags.InfoRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleScan(const QByteArray &frame)
{
    applyScanReply(frame, Scan->ScanDistance, MaxRange);
    replyArrived();
    emit ReceiveScanfData();
    Flags.ScanTick = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleIntensity(const QByteArray &frame)
{
    applyScanReply(frame, Scan->ScanIntensity, MaxRange);
    replyArrived();
    emit ReceiveIntensityData();
    Flags.IntensityTick = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCloud(const QByteArray &frame)
{
    // Streamed packets are not replies: the request bookkeeping is left alone.
    if (applyCloudPacket(frame, *Scan, MaxRange)) {
        emit ReceiveScanfData();
        emit ReceiveIntensityData();
    }
}

void SERIAL_COMM::handleAreaRead(const QByteArray &frame)
{
    replyArrived();
    applyAreaReply(decodeAreaReply(frame), Areas->groups);
    ++AreaReadIndex;
    ProgressDialog->setValue(AreaReadIndex);
    if (AreaReadIndex > AreaModel::GroupCount - 1) {
        AreaReadIndex = 0;
        Flags.ReadAreasRequest = false;
    }
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleAreaWrite(const QByteArray &frame)
{
    replyArrived();
    const quint8 status = decodeStatus(frame);
    if (status == 0) {
        ++AreaWriteIndex;
        ProgressDialog->setWindowTitle(text(QT_TRANSLATE_NOOP("SERIAL_COMM", "Download Data")));
        ProgressDialog->setValue(AreaWriteIndex);
        if (AreaWriteIndex > AreaModel::GroupCount - 1) {
            AreaWriteIndex = 0;
            Flags.WriteAreasRequest = false;
        }
    } else if (status == 1 || status == 2) {
        AreaWriteIndex = 0;
        Flags.WriteAreasRequest = false;
        showStatusError(status);
    }
    // Any other status: the same group goes out again at the next tick.
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleParameterRead(const QByteArray &frame)
{
    replyArrived();
    applyParameterReply(decodeParameterReply(frame), *Parameters);
    showResult(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters"), QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Read OK"));
    emit ReceiveParameters();
    ProgressDialog->close();
    Flags.ReadParametersRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleParameterWrite(const QByteArray &frame)
{
    replyArrived();
    const quint8 status = decodeStatus(frame);
    if (status == 0) {
        ProgressDialog->close();
        showResult(QT_TRANSLATE_NOOP("SERIAL_COMM", "Message"),
                   QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Write Complete"));
    } else {
        showStatusError(status);
    }
    Flags.WriteParametersRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCaseRead(const QByteArray &frame)
{
    replyArrived();
    applyCaseReply(decodeCaseReply(frame), Areas->groups);
    Flags.ReadCasesRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleCaseWrite(const QByteArray &frame)
{
    replyArrived();
    showStatusError(decodeStatus(frame));
    Flags.WriteCasesRequest = false;
    PendingCommand = NoCommand;
}

void SERIAL_COMM::handleSimulation(const QByteArray &frame)
{
    const SimulationReply io = decodeSimulationReply(frame);
    Flags.SimulationTick = false;
    replyArrived();
    emit IOPortSignals(widenIoByte(io.inport), widenIoByte(io.outport));
    PendingCommand = NoCommand;
}

} // namespace fieldsmith
