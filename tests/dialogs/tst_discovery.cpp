// The search for sensors: the request and answer rules by hand-made bytes, and the start and
// Ethernet dialogs against the emulator's discovery responder on loopback.
#include "create.h"
#include "discovery.h"
#include "ethnert_setting.h"
#include "loopback_emulator.h"
#include "test_main.h"

#include "ui_create.h"
#include "ui_ethnertsetting.h"

#include <QComboBox>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>

#include <memory>

using namespace fieldsmith;
using fieldsmith::sim::EmulatorOptions;
using fieldsmith::sim::SensorEmulator;

namespace {

// The request as the sensors expect it, written out by hand for our maker domain.
const QByteArray expectedRequest = "M-SEARCH * HTTP/1.1\r\n"
                                   "HOST: 239.255.255.250:1900\r\n"
                                   "MAN: \"ssdp:discover\"\r\n"
                                   "MX: 1\r\n"
                                   "ST: urn:fieldsmith-example:device:RQ-10:1.0\r\n";

std::unique_ptr<SensorEmulator> sensorAt(const QHostAddress &bind, int etherMode)
{
    EmulatorOptions options;
    options.bind = bind;
    options.etherMode = etherMode;
    return startEmulator(options);
}

DiscoverySettings settingsFor(const QHostAddress &target, quint16 port)
{
    DiscoverySettings settings;
    settings.target = target;
    settings.port = port;
    return settings;
}

QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &arguments : spy)
        out << arguments.at(0).toString();
    return out;
}

// The dialog's own search socket, the one its readyRead drives.
QUdpSocket *searchSocket(QObject *dialog)
{
    return dialog->findChild<QUdpSocket *>();
}

} // namespace

class TestDiscovery : public QObject {
    Q_OBJECT

private slots:
    void requestBytes();
    void modeOfAnswer_data();
    void modeOfAnswer();
    void targetText_data();
    void targetText();
    void targetPrecedence();
    void environment();
    void ipv4Text_data();
    void ipv4Text();
    void senderTexts();

    void requestOnTheWire();
    void emulatorAnswerFillsList();
    void batchThenLaterAnswer();
    void craftedAnswers_data();
    void craftedAnswers();
    void ethernetDialogFollowsAnswersWhileHidden();
};

void TestDiscovery::requestBytes()
{
    QCOMPARE(discoveryRequest(DiscoverySettings().makerDomain), expectedRequest);
    QCOMPARE(discoveryRequest(QStringLiteral("sensors.example.org")),
             QByteArray("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                        "MX: 1\r\nST: urn:sensors-example-org:device:RQ-10:1.0\r\n"));
}

void TestDiscovery::modeOfAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("mode");
    QTest::newRow("tcp") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCP\r\n") << "MODE: TCP";
    QTest::newRow("udp at the very end") << QByteArray("xMODE: UDP") << "MODE: UDP";
    QTest::newRow("letters after it") << QByteArray("MODE: TCPX\r\n") << "MODE: TCP";
    QTest::newRow("lower case") << QByteArray("mode: tcp\r\n") << "";
    QTest::newRow("cut short by the datagram") << QByteArray("MODE: TC") << "";
    QTest::newRow("cut short by a zero byte") << QByteArray("MODE: T\0P\r\n", 11) << "";
    QTest::newRow("no space") << QByteArray("MODE:TCP\r\n") << "";
    QTest::newRow("only the first MODE: counts") << QByteArray("MODE: ETH\r\nMODE: TCP\r\n") << "";
    QTest::newRow("other transport") << QByteArray("MODE: RTU\r\n") << "";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestDiscovery::modeOfAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, mode);
    QCOMPARE(discoveredMode(answer), mode);
}

void TestDiscovery::targetText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("ipv4") << "127.0.0.1:1900" << true << "127.0.0.1" << 1900;
    QTest::newRow("ipv6") << "[::1]:40000" << true << "::1" << 40000;
    QTest::newRow("highest port") << "127.0.0.1:65535" << true << "127.0.0.1" << 65535;
    QTest::newRow("port 0") << "127.0.0.1:0" << false << "" << 0;
    QTest::newRow("port too big") << "127.0.0.1:65536" << false << "" << 0;
    QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
    QTest::newRow("no host") << ":1900" << false << "" << 0;
    QTest::newRow("host name") << "localhost:1900" << false << "" << 0;
    QTest::newRow("ipv6 without brackets") << "::1:1900" << false << "" << 0;
    QTest::newRow("short ipv4") << "127.1:1900" << false << "" << 0;
    QTest::newRow("letters in port") << "127.0.0.1:19x" << false << "" << 0;
}

void TestDiscovery::targetText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    DiscoverySettings settings;
    QString error;
    QCOMPARE(parseDiscoveryTarget(text, &settings, &error), valid);
    if (valid) {
        QFETCH(QString, host);
        QCOMPARE(settings.target.toString(), host);
        QFETCH(int, port);
        QCOMPARE(int(settings.port), port);
    } else {
        QCOMPARE(error, QStringLiteral("invalid discovery target '%1' (expected HOST:PORT, for example "
                                       "127.0.0.1:1900)")
                            .arg(text));
        QCOMPARE(settings.target, QHostAddress(QHostAddress::Broadcast));
        QCOMPARE(int(settings.port), 1900);
    }
}

void TestDiscovery::targetPrecedence()
{
    DiscoverySettings settings;
    QString error;
    QVERIFY(resolveDiscoverySettings(QString(), QString(), &settings, &error));
    QCOMPARE(settings.target.toString(), QStringLiteral("255.255.255.255"));
    QCOMPARE(int(settings.port), 1900);
    QCOMPARE(settings.makerDomain, QStringLiteral("fieldsmith.example"));

    QVERIFY(resolveDiscoverySettings(QString(), QStringLiteral("127.0.0.1:4000"), &settings, &error));
    QCOMPARE(settings.target.toString() + ':' + QString::number(settings.port), QStringLiteral("127.0.0.1:4000"));
    QVERIFY(resolveDiscoverySettings(QStringLiteral("[::1]:4001"), QStringLiteral("127.0.0.1:4000"), &settings,
                                     &error));
    QCOMPARE(settings.target.toString() + ':' + QString::number(settings.port), QStringLiteral("::1:4001"));
    // A wrong command line is not covered up by a good environment.
    QVERIFY(!resolveDiscoverySettings(QStringLiteral("nowhere"), QStringLiteral("127.0.0.1:4000"), &settings,
                                      &error));
    QVERIFY(error.contains(QLatin1String("'nowhere'")));
}

void TestDiscovery::environment()
{
    const QByteArray saved = qgetenv("FIELDSMITH_DISCOVERY_TARGET");
    QUdpSocket capture;
    QVERIFY(capture.bind(QHostAddress(QHostAddress::LocalHost), 0));
    qputenv("FIELDSMITH_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(capture.localPort()));
    const DiscoverySettings named = discoverySettingsFromEnvironment();
    QCOMPARE(named.target, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(named.port, capture.localPort());

    // A mistyped variable sends nothing at all rather than the broadcast.
    qputenv("FIELDSMITH_DISCOVERY_TARGET", "127.0.0.1");
    QTest::ignoreMessage(QtWarningMsg, "FIELDSMITH_DISCOVERY_TARGET: invalid discovery target '127.0.0.1' "
                                       "(expected HOST:PORT, for example 127.0.0.1:1900); no search is sent");
    const DiscoverySettings mistyped = discoverySettingsFromEnvironment();
    qputenv("FIELDSMITH_DISCOVERY_TARGET", saved);
    QVERIFY(mistyped.target.isNull());
    QUdpSocket socket;
    sendDiscoveryRequest(&socket, mistyped);
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    sendDiscoveryRequest(&socket, named);
    QTRY_VERIFY(capture.hasPendingDatagrams());
    QCOMPARE(capture.receiveDatagram().data(), expectedRequest);
}

void TestDiscovery::ipv4Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "192.168.1.10" << true;
    QTest::newRow("extremes") << "0.0.0.0" << true;
    QTest::newRow("all 255") << "255.255.255.255" << true;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("empty part") << "1..3.4" << false;
    QTest::newRow("sign") << "1.2.3.+4" << false;
    QTest::newRow("spaces inside") << "1.2. 3.4" << false;
    QTest::newRow("four digits") << "1.2.3.0004" << false;
    QTest::newRow("host name") << "sensor.local" << false;
    QTest::newRow("ipv6") << "::1" << false;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\xd9\xa1.2.3.4") << false;
}

void TestDiscovery::ipv4Text()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isIPv4Address(text), valid);
}

void TestDiscovery::senderTexts()
{
    QCOMPARE(senderText(QHostAddress(QStringLiteral("::ffff:192.168.1.10"))), QStringLiteral("192.168.1.10"));
    QCOMPARE(senderText(QHostAddress(QStringLiteral("192.168.1.10"))), QStringLiteral("192.168.1.10"));
    QCOMPARE(senderText(QHostAddress(QStringLiteral("::1"))), QStringLiteral("::1"));
}

void TestDiscovery::requestOnTheWire()
{
    QUdpSocket capture;
    QVERIFY(capture.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Create start(settingsFor(QHostAddress(QHostAddress::LocalHost), capture.localPort()));
    QTRY_VERIFY(capture.hasPendingDatagrams());
    QCOMPARE(capture.receiveDatagram().data(), expectedRequest);

    // Refresh sends the same request again; so does the Ethernet dialog.
    start.form()->Button_Refresh_ETH->click();
    QTRY_VERIFY(capture.hasPendingDatagrams());
    QCOMPARE(capture.receiveDatagram().data(), expectedRequest);
    EthnertSetting ethernet(settingsFor(QHostAddress(QHostAddress::LocalHost), capture.localPort()));
    QTRY_VERIFY(capture.hasPendingDatagrams());
    QCOMPARE(capture.receiveDatagram().data(), expectedRequest);
    QVERIFY(!capture.hasPendingDatagrams());
}

void TestDiscovery::emulatorAnswerFillsList()
{
    auto sensor = sensorAt(QHostAddress(QHostAddress::LocalHost), 1);
    QVERIFY(sensor);
    Create start(settingsFor(QHostAddress(QHostAddress::LocalHost), sensor->discoveryPort()));
    QSignalSpy modes(&start, &Create::OpenEthernetMode);
    QTRY_COMPARE(items(start.form()->comboBox_Ethernet), QStringList{QStringLiteral("127.0.0.1")});
    QCOMPARE(texts(modes), QStringList{QStringLiteral("MODE: UDP")});

    // Connect hands on the listed address.
    QSignalSpy addresses(&start, &Create::OpenEthernetSignal);
    start.form()->ConnecttabWidget->setCurrentIndex(1);
    start.form()->Button_Connect->click();
    QCOMPARE(texts(addresses), QStringList{QStringLiteral("127.0.0.1")});
}

void TestDiscovery::batchThenLaterAnswer()
{
    auto tcpSensor = sensorAt(QHostAddress(QHostAddress::LocalHost), 0);
    auto udpSensor = sensorAt(QHostAddress(QHostAddress::LocalHostIPv6), 1);
    QVERIFY(tcpSensor && udpSensor);
    Create start(settingsFor(QHostAddress(QHostAddress::LocalHost), tcpSensor->discoveryPort()));
    QComboBox *list = start.form()->comboBox_Ethernet;
    QTRY_COMPARE(list->count(), 1);
    QUdpSocket *socket = searchSocket(&start);
    QVERIFY(socket);

    // Hold the dialog's notification back until both sensors have answered. Each emulator
    // answers in the order requests arrive, so once a probe sent after the dialog's request has
    // its answer, the dialog's answer is waiting too.
    QSignalSpy modes(&start, &Create::OpenEthernetMode);
    QUdpSocket probe4;
    QUdpSocket probe6;
    {
        const QSignalBlocker hold(socket);
        start.UpdateEthernetSetting();
        socket->writeDatagram(expectedRequest, QHostAddress(QHostAddress::LocalHostIPv6), udpSensor->discoveryPort());
        probe4.writeDatagram(expectedRequest, QHostAddress(QHostAddress::LocalHost), tcpSensor->discoveryPort());
        probe6.writeDatagram(expectedRequest, QHostAddress(QHostAddress::LocalHostIPv6), udpSensor->discoveryPort());
        QTRY_VERIFY(probe4.hasPendingDatagrams() && probe6.hasPendingDatagrams());
        QCOMPARE(list->count(), 1);
    }
    // The notification that finds both answers waiting.
    start.ReadEthernetReceiveData();
    QCOMPARE(items(list), (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("::1")}));
    QCOMPARE(texts(modes), (QStringList{QStringLiteral("MODE: TCP"), QStringLiteral("MODE: UDP")}));

    // A later answer replaces the list with its own sender.
    modes.clear();
    start.form()->Button_Refresh_ETH->click();
    QTRY_COMPARE(items(list), QStringList{QStringLiteral("127.0.0.1")});
    QCOMPARE(texts(modes), QStringList{QStringLiteral("MODE: TCP")});
}

void TestDiscovery::craftedAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("modes");
    QTest::newRow("letters after the mode") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCPX\r\n")
                                            << QStringList{QStringLiteral("MODE: TCP")};
    QTest::newRow("lower case") << QByteArray("HTTP/1.1 200 OK\r\nmode: tcp\r\n") << QStringList{};
    QTest::newRow("no mode at all") << QByteArray("HTTP/1.1 200 OK\r\n\r\n") << QStringList{};
}

// Answers a real sensor might send but the emulator never does, from a loopback sender.
void TestDiscovery::craftedAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, modes);
    QUdpSocket sensor;
    QVERIFY(sensor.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Create start(settingsFor(QHostAddress(QHostAddress::LocalHost), sensor.localPort()));
    QTRY_VERIFY(sensor.hasPendingDatagrams());
    const QNetworkDatagram request = sensor.receiveDatagram();
    QSignalSpy spy(&start, &Create::OpenEthernetMode);
    sensor.writeDatagram(answer, request.senderAddress(), static_cast<quint16>(request.senderPort()));
    // Every datagram is listed, whatever it says.
    QTRY_COMPARE(items(start.form()->comboBox_Ethernet), QStringList{QStringLiteral("127.0.0.1")});
    QCOMPARE(texts(spy), modes);
}

void TestDiscovery::ethernetDialogFollowsAnswersWhileHidden()
{
    auto sensor = sensorAt(QHostAddress(QHostAddress::LocalHostIPv6), 0);
    QVERIFY(sensor);
    EthnertSetting ethernet(settingsFor(QHostAddress(QHostAddress::LocalHostIPv6), sensor->discoveryPort()));
    QSignalSpy modes(&ethernet, &EthnertSetting::OpenEthernetMode);
    QSignalSpy addresses(&ethernet, &EthnertSetting::OpenEthernetSignal);
    ethernet.show();
    QTRY_COMPARE(items(ethernet.form()->Eth_ComboBox), QStringList{QStringLiteral("::1")});
    QCOMPARE(texts(modes), QStringList{QStringLiteral("MODE: TCP")});

    ethernet.form()->Cancel->click();
    QVERIFY(!ethernet.isVisible());
    QCOMPARE(addresses.count(), 0);
    ethernet.form()->Eth_ComboBox->addItem(QStringLiteral("10.0.0.9"));
    ethernet.fillPortsInfo();
    QTRY_COMPARE(items(ethernet.form()->Eth_ComboBox), QStringList{QStringLiteral("::1")});
    QCOMPARE(texts(modes), (QStringList{QStringLiteral("MODE: TCP"), QStringLiteral("MODE: TCP")}));
    QVERIFY(!ethernet.isVisible());

    // A listed address is taken as it stands, IPv6 included.
    ethernet.show();
    ethernet.form()->Enter->click();
    QCOMPARE(texts(addresses), QStringList{QStringLiteral("::1")});
    QVERIFY(!ethernet.isVisible());
}

FIELDSMITH_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
