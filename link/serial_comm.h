#pragma once

#include "frame_codec.h"
#include "language.h"
#include "link_config.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>

class QProgressDialog;

namespace fieldsmith {

struct AreaModel;
struct ScanBuffers;
struct SensorParameters;

// The one object that talks to the sensor. It owns no connection: it writes requests to, and reads
// replies from, the device that the link words of the scan record select (LinkType 0: the serial
// device; LinkType 1 with EthernetMode 0: the TCP device; with EthernetMode 1: the UDP device;
// anything else: none). A 20 ms scheduler sends at most one request at a time, a 2000 ms response
// timer supervises it (three silent retries, a warning on the fourth time-out), and every reply
// cut out of the receive stream is applied to the records passed in.
//
// Construction: `SERIAL_COMM(serial, tcp, udp, scan, areas, parameters[, timings])`. The three
// devices are any QIODevice (a QSerialPort, QTcpSocket and QUdpSocket in the program; sockets or a
// pseudo-terminal in tests); each may be null, and none is ever opened or closed here. The records
// are not owned and must outlive the object. Messages go through fieldsmith::prompts().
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

    SERIAL_COMM(QIODevice *serialPort, QIODevice *tcpSocket, QIODevice *udpSocket, ScanBuffers *scan,
                AreaModel *areas, SensorParameters *parameters, const LinkTimings &timings = LinkTimings(),
                QObject *parent = nullptr);
    ~SERIAL_COMM() override;

    // Device type 0..4 -> the clamp for scan values; other values leave it unchanged.
    void SetMaxRange(int deviceType);
    void SetLanguageEnglish();
    void SetLanguageChinese();
    // On disconnect: no request pending, no request wanted.
    void ClearLinkState();
    void StopResponseTimer();

    // The receive pass on bytes that arrived some other way (tests, fuzzing): appends them to the
    // receive buffer, cuts and applies at most one reply of each kind, then bounds the buffer.
    void receiveBytes(const QByteArray &bytes);

    // Read-only views for the program's wiring and for tests.
    int pendingCommand() const { return PendingCommand; }
    int timeoutCount() const { return TimeoutCount; }
    int areaReadIndex() const { return AreaReadIndex; }
    int areaWriteIndex() const { return AreaWriteIndex; }
    int maxRange() const { return MaxRange; }
    Language language() const { return language_; }
    const RequestFlags &requests() const { return Flags; }
    const QByteArray &receiveBuffer() const { return ReceiveBuffer; }
    QByteArray lastRequest() const { return QByteArray(SendBuffer.data(), SendLength); }
    const QTimer &scanTimer() const { return ScanTimer; }
    const QTimer &intensityTimer() const { return IntensityTimer; }
    const QTimer &simulationTimer() const { return SimulationTimer; }
    const QTimer &responseTimer() const { return ResponseTimer; }
    const QTimer &sendTimer() const { return SendTimer; }
    const QProgressDialog &progressDialog() const { return *ProgressDialog; }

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
    QIODevice *selectedDevice() const;
    // Records the request as pending (code 0 leaves the pending code alone), keeps it in the send
    // buffer, restarts the response timer and writes it to the selected device.
    void sendRequest(int code, const QByteArray &frame);
    void sendAreaRead();
    void sendAreaWrite();
    void stopStreamBeforeTransfer();
    void runReceivePass();
    // Common first steps of every reply except "Cloud".
    void replyArrived();
    QString text(const char *source) const;
    QString errorTitle() const;
    void showResult(const char *title, const char *text);
    void showStatusError(quint8 status);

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

    // Guarded: a device destroyed first is simply no longer selected.
    QPointer<QIODevice> SerialPort;
    QPointer<QIODevice> TcpSocket;
    QPointer<QIODevice> UdpSocket;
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
    Language language_ = Language::English;
    RequestFlags Flags;

    QTimer ScanTimer;
    QTimer IntensityTimer;
    QTimer SimulationTimer;
    QTimer ResponseTimer;
    QTimer SendTimer;
    QProgressDialog *ProgressDialog;  // no parent: deleted by the destructor
};

} // namespace fieldsmith
