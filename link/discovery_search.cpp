/*
 * Decides where the sensor search goes, sends an SSDP-style M-SEARCH request there and reads the
 * answers from a socket the caller provides. The settings are resolved first, from the command
 * line or the environment; sendDiscoveryRequest() then uses them, and readDiscoveryAnswers() later
 * turns each waiting datagram into a sender and a mode. A null target is the agreed sign that
 * nothing may be sent.
 */
#include "discovery_search.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace fieldsmith {

bool parseDiscoveryTarget(const QString &text, DiscoverySettings *settings, QString *error)
{
    // Splitting at the last colon leaves the colons of an IPv6 host in the host part. Without a
    // colon the index is -1 and both parts hold the whole text, which the test colon > 0 below
    // rejects.
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = text.left(colon);
    const QString portText = text.mid(colon + 1);
    const bool bracketed = host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'));
    if (bracketed)
        host = host.mid(1, host.size() - 2);
    bool portOk = false;
    const uint port = portText.toUInt(&portOk);
    QHostAddress address;
    // Brackets demand IPv6, and a host without them must be four dotted numbers, so a bare IPv6
    // host is refused.
    const bool hostOk = colon > 0 && address.setAddress(host)
                        && (bracketed ? address.protocol() == QAbstractSocket::IPv6Protocol
                                      : isIPv4Address(host));
    if (!hostOk || !portOk || port == 0 || port > 65535) {
        *error = QStringLiteral("invalid discovery target '%1' (expected HOST:PORT, for example 127.0.0.1:1900)")
                     .arg(text);
        return false;
    }
    // Written only after every check has passed, so a failed parse leaves the caller's settings as
    // they were.
    settings->target = address;
    settings->port = static_cast<quint16>(port);
    return true;
}

bool resolveDiscoverySettings(const QString &commandLineTarget, const QString &environmentTarget,
                              DiscoverySettings *settings, QString *error)
{
    // The choice goes by emptiness, not validity: a malformed command-line value fails instead of
    // falling back to the environment. With both empty the settings stay untouched and the result
    // is true.
    const QString &chosen = commandLineTarget.isEmpty() ? environmentTarget : commandLineTarget;
    return chosen.isEmpty() || parseDiscoveryTarget(chosen, settings, error);
}

DiscoverySettings discoverySettingsFromEnvironment()
{
    DiscoverySettings settings;
    QString error;
    if (!resolveDiscoverySettings(QString(), qEnvironmentVariable("FIELDSMITH_DISCOVERY_TARGET"), &settings,
                                  &error)) {
        // A mistyped variable must not fall back to the broadcast it was meant to replace.
        qWarning("FIELDSMITH_DISCOVERY_TARGET: %s; no search is sent", qPrintable(error));
        settings.target = QHostAddress();
    }
    return settings;
}

QByteArray discoveryRequest(const QString &makerDomain)
{
    QByteArray domain = makerDomain.toLatin1();
    // "fieldsmith.example" becomes "fieldsmith-example" in the ST line. The HOST line is fixed
    // text, whatever target the request is sent to.
    domain.replace('.', '-');
    QByteArray request;
    request += "M-SEARCH * HTTP/1.1\r\n";
    request += "HOST: 239.255.255.250:1900\r\n";
    request += "MAN: \"ssdp:discover\"\r\n";
    request += "MX: 1\r\n";
    request += "ST: urn:" + domain + ":device:RQ-10:1.0\r\n";
    return request;
}

QString discoveredMode(const QByteArray &answer)
{
    const int at = answer.indexOf("MODE:");
    if (at < 0)
        return QString();
    // Nine bytes is the length of "MODE: TCP". An answer that ends earlier yields fewer bytes and
    // matches neither text.
    QByteArray mode = answer.mid(at, 9);
    const int zero = mode.indexOf('\0');
    if (zero >= 0)
        mode.truncate(zero);
    if (mode == "MODE: TCP" || mode == "MODE: UDP")
        return QString::fromLatin1(mode);
    return QString();
}

QString senderText(const QHostAddress &sender)
{
    bool mapped = false;
    // The flag is also set for a plain IPv4 address, so only genuine IPv6 senders take the second
    // form.
    const quint32 ipv4 = sender.toIPv4Address(&mapped);
    return mapped ? QHostAddress(ipv4).toString() : sender.toString();
}

bool isIPv4Address(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // At most three characters, all digits by the loop below, so toInt() cannot overflow.
        // Leading zeros pass: 007 is accepted, 256 is not.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

QVector<DiscoveryAnswer> readDiscoveryAnswers(QUdpSocket *socket)
{
    QVector<DiscoveryAnswer> answers;
    // Takes only what has already arrived and does not wait, so the list may be empty.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        answers.append({senderText(datagram.senderAddress()), discoveredMode(datagram.data())});
    }
    return answers;
}

void sendDiscoveryRequest(QUdpSocket *socket, const DiscoverySettings &settings)
{
    if (settings.target.isNull())
        return;
    socket->writeDatagram(discoveryRequest(settings.makerDomain), settings.target, settings.port);
}

} // namespace fieldsmith
