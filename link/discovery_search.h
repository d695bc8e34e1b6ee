#pragma once

// The search for sensors without any widget: where it goes, the request, reading the answers.
// The start and Ethernet dialogs and the command line's `discover` share it.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QVector>

class QUdpSocket;

namespace fieldsmith {

// Where the search for sensors goes and what it searches for. The program takes the target from
// --discovery-target or FIELDSMITH_DISCOVERY_TARGET; tests and scripts point it at the emulator on
// loopback.
struct DiscoverySettings {
    QHostAddress target = QHostAddress(QHostAddress::Broadcast);
    quint16 port = 1900;
    // Written into the search target with hyphens for dots.
    QString makerDomain = QStringLiteral("fieldsmith.example");
};

// "HOST:PORT" with a numeric IPv4 host, or "[IPv6]:PORT"; port 1 to 65535. False with a reason
// in `error` when the text is anything else.
bool parseDiscoveryTarget(const QString &text, DiscoverySettings *settings, QString *error);

// The command line wins over the environment, which wins over the default. An empty value
// counts as not given.
bool resolveDiscoverySettings(const QString &commandLineTarget, const QString &environmentTarget,
                              DiscoverySettings *settings, QString *error);
// The defaults with FIELDSMITH_DISCOVERY_TARGET applied when it is set; when it is set but
// invalid, a warning and a null target, to which nothing is sent.
DiscoverySettings discoverySettingsFromEnvironment();

// The search request: five header lines, each ended by CR LF, and no empty line after them.
QByteArray discoveryRequest(const QString &makerDomain);

// "MODE: TCP" or "MODE: UDP" when the 9 bytes from the first "MODE:" of the answer are exactly
// one of them (cut at a zero byte), otherwise an empty string.
QString discoveredMode(const QByteArray &answer);

// The list text of a sender: IPv4 senders reached through a dual-stack socket are shown in
// their plain dotted form.
QString senderText(const QHostAddress &sender);

// A typed sensor address must be four decimal numbers 0 to 255 joined by dots.
bool isIPv4Address(const QString &text);

struct DiscoveryAnswer {
    QString address;
    QString mode;  // empty when the answer names no transport
};

// Every datagram waiting on `socket`, in arrival order: one answer per datagram, so a sensor
// that answered twice appears twice.
QVector<DiscoveryAnswer> readDiscoveryAnswers(QUdpSocket *socket);
// Sends the search request to the configured target (nothing for a null one); a failed send is
// not reported.
void sendDiscoveryRequest(QUdpSocket *socket, const DiscoverySettings &settings);

} // namespace fieldsmith
