#pragma once

#include "frame_codec.h"
#include "link_config.h"
#include "link_reports.h"
#include "transport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

namespace fieldsmith {

struct AreaModel;
struct ScanBuffers;
struct SensorParameters;

// SERIAL_COMM is the link to the sensor over serial, TCP and UDP.
//
// It owns no connection: it writes requests to, and reads replies from, the transport that the
// link words of the scan record select (LinkType 0: serial; LinkType 1 with EthernetMode 0: TCP;
// with EthernetMode 1: UDP; anything else: none). A 20 ms scheduler sends at most one request at a
// time, a 2000 ms response timer supervises it (a time-out sends the same request again; the
// fourth time-out in a row of one request gives up with a warning), and every reply cut out of
// the receive stream that answers the request pending is applied to the records passed in.
//
// Construction: `SERIAL_COMM(serial, tcp, udp, scan, areas, parameters[, timings])`. Each
// transport may be null; none is ever opened or closed here, and one destroyed first (or whose
// device was) is simply no longer selected. The records are not owned and must outlive the
// object. It shows nothing: progress and messages leave through reports().
//
// Write All first checks the whole design against what the frames carry (wire_limits.h); a design
// that would reach the sensor changed is refused with a warning and nothing is sent.
class SERIAL_COMM : public QObject {
    Q_OBJECT
public:
    struct RequestFlags {
        bool InfoRequest = false;
        bool ScanTick = false;
        bool IntensityTick = false;
        bool RebootRequest = false;
        bool ReadAreasRequest = false;
        bool WriteAreasRequest = false;
        bool ReadParametersRequest = false;
        bool WriteParametersRequest = false;
        bool ReadCasesRequest = false;
        bool WriteCasesRequest = false;
        bool SimulationTick = false;
    };

    // Bytes above which the receive buffer is dropped after a receive pass.
    static constexpr int ReceiveBufferLimit = 50000;

    SERIAL_COMM(Transport *serialPort, Transport *tcpSocket, Transport *udpSocket, ScanBuffers *scan,
                AreaModel *areas, SensorParameters *parameters, const LinkTimings &timings = LinkTimings(),
                QObject *parent = nullptr);
    ~SERIAL_COMM() override;

    // New clocks for the link (tests shorten them); a running poll keeps its interval until it
    // is opened again.
    void setTimings(const LinkTimings &timings);
    // Device type 0..4 -> the clamp for scan values; other values leave it unchanged.
    void SetMaxRange(int deviceType);
    // On disconnect: no request pending, no request wanted.
    void ClearLinkState();
    void StopResponseTimer();
    // After a pause of the response timer: a request still pending gets its full time-out again,
    // so that a reply lost meanwhile still ends in a retry and, in the end, the warning.
    void ResumeResponseTimer();
    // The user gave up the running read-all or write-all: nothing more of it is sent, the reply to
    // the request in flight is dropped when it comes, and the link is idle at once.
    void cancelTransfer();

    // Forgets the bytes received and not yet cut, keeping the scan record as it is.
    void dropReceivedBytes() { ReceiveBuffer.clear(); }
    // The receive pass on bytes that arrived some other way (tests, fuzzing): appends them to the
    // receive buffer, cuts and applies at most one reply of each kind, then bounds the buffer.
    void receiveBytes(const QByteArray &bytes);

    // Read-only views for the program's wiring and for tests.
    int pendingCommand() const { return PendingCommand; }
    int timeoutCount() const { return TimeoutCount; }
    int lateAreaWriteReplies() const { return LateAreaWriteReplies; }
    int areaReadIndex() const { return AreaReadIndex; }
    int areaWriteIndex() const { return AreaWriteIndex; }
    int maxRange() const { return MaxRange; }
    bool transferRunning() const;
    // Since the sensor was last heard (a reply or a streamed packet), in ms; how many replies
    // were taken so far. A connection tells from them whether the sensor is live.
    qint64 silentMs() const { return LastHeard.elapsed(); }
    int repliesTaken() const { return RepliesTaken; }
    void restartSilence() { LastHeard.start(); }
    const RequestFlags &requests() const { return Flags; }
    const QByteArray &receiveBuffer() const { return ReceiveBuffer; }
    QByteArray lastRequest() const { return QByteArray(SendBuffer.data(), SendLength); }
    const QTimer &scanTimer() const { return ScanTimer; }
    const QTimer &intensityTimer() const { return IntensityTimer; }
    const QTimer &simulationTimer() const { return SimulationTimer; }
    const QTimer &responseTimer() const { return ResponseTimer; }
    const QTimer &sendTimer() const { return SendTimer; }
    const LinkReports *reports() const { return &Reports; }
    // Called with every streamed "Cloud" packet as it arrived, before it is applied: how a
    // recording sees the stream. One tap at a time; an empty function removes it.
    void setCloudPacketTap(std::function<void(const QByteArray &)> tap) { CloudPacketTap = std::move(tap); }

signals:
    void IOPortSignals(uint Inport, uint Outport);
    void ReceiveScanfData();
    void ReceiveParameters();
    void ReceiveIntensityData();

public slots:
    void OpenSendReadScanf();
    void CloseSendReadScanf();
    void OpenSendReadIntensity();
    void CloseSendReadIntensity();
    void OpenSendReadSimulation();
    void CloseSendReadSimulation();
    void CloseSerialPortSlots();
    void SensorRebootSlots();
    void ReadSensorAllDataSlots();
    void WriteSensorAllDataSlots();
    void SensorInformationSlots();

private slots:
    void ReadScanfTime();
    void ReadIntensityTime();
    void ReadSimulationTime();
    void ReadWriteOverTime();
    void SerialPortSendData();
    void SerialPortReceiveData();

private:
    Transport *selectedTransport() const;
    // Records the request as pending (code 0 leaves the pending code alone), keeps it in the send
    // buffer, restarts the response timer and writes it to the selected device.
    void sendRequest(int code, const QByteArray &frame);
    void sendAreaRead();
    void sendAreaWrite();
    void sendReboot();
    void sendCaseRead();
    void sendCaseWrite();
    void sendInfo();
    void sendParameterRead();
    void sendParameterWrite();
    void sendSimulation();
    void sendScanPoll();
    void sendIntensityPoll();
    void stopStreamBeforeTransfer();
    void runReceivePass();
    // Common first steps of every reply except "Cloud".
    void replyArrived();
    // True when a reply of this kind can answer the request now pending.
    bool answersPending(int code) const;
    // True (and the mark cleared) for the late reply to a cancelled request.
    bool dropCancelledReply(int code);
    void show(LinkMessage::Id id, int status = 0);
    void showStatusError(quint8 status);
    // Ends a write-all that the sensor answered with a status nobody knows.
    void stopWriteAll(LinkMessage::Id id, quint8 status, int group = -1);

    void handleReboot();
    void handleProductInfo(const QByteArray &frame);
    void handleScan(const QByteArray &frame);
    void handleCloud(const QByteArray &frame);
    void handleIntensity(const QByteArray &frame);
    void handleAreaRead(const QByteArray &frame);
    void handleAreaWrite(const QByteArray &frame);
    void handleParameterRead(const QByteArray &frame);
    void handleParameterWrite(const QByteArray &frame);
    void handleCaseRead(const QByteArray &frame);
    void handleCaseWrite(const QByteArray &frame);
    void handleSimulation(const QByteArray &frame);

    // Guarded: a transport destroyed first is simply no longer selected.
    QPointer<Transport> SerialPort;
    QPointer<Transport> TcpSocket;
    QPointer<Transport> UdpSocket;
    ScanBuffers *Scan;
    AreaModel *Areas;
    SensorParameters *Parameters;
    LinkTimings Timings;

    QByteArray ReceiveBuffer;
    std::array<char, frame::MaxFrameLength> SendBuffer{};
    int SendLength = 0;
    int MaxRange = 6000;
    int PendingCommand = NoCommand;
    int TimeoutCount = 0;
    int AreaReadIndex = 0;
    int AreaWriteIndex = 0;
    int CancelledCommand = NoCommand;  // reply to drop when it comes
    // An area write answered after time-outs may still have answers to its earlier sends on the
    // way. They carry no group, so the next group waits until they came or their time is over:
    // otherwise one of them would be taken for the next group's answer.
    int LateAreaWriteReplies = 0;
    QDeadlineTimer LateAreaWriteDeadline;
    RequestFlags Flags;
    QElapsedTimer LastHeard;
    int RepliesTaken = 0;

    QTimer ScanTimer;
    QTimer IntensityTimer;
    QTimer SimulationTimer;
    QTimer ResponseTimer;
    QTimer SendTimer;
    LinkReports Reports;
    std::function<void(const QByteArray &)> CloudPacketTap;
};

} // namespace fieldsmith
