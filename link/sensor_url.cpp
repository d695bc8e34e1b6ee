/*
 * Turns the text a user gives for a sensor into a SensorUrl by string matching alone; nothing is
 * opened or looked up here. The prefix picks one of two paths: a serial text yields a device path
 * and baud rate, a tcp or udp text a host and port. The result is built in a local value and
 * copied to the caller only on success, so a refused text leaves `url` untouched and sets `error`.
 */
#include "sensor_url.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrlQuery>

namespace fieldsmith {

// Tests the prefix only, case-sensitively: "serial:" alone passes here, yet parseSensorUrl refuses
// it for want of a path.
bool looksLikeSensorUrl(const QString &text)
{
    return text.startsWith(QLatin1String("tcp://")) || text.startsWith(QLatin1String("udp://"))
           || text.startsWith(QLatin1String("serial:"));
}

bool parseSensorUrl(const QString &text, quint16 defaultPort, SensorUrl *url, QString *error)
{
    SensorUrl out;
    out.text = text;
    // The two-argument arg() substitutes both at once, so a "%2" inside the user's text is not
    // replaced by the reason.
    auto fail = [&](const QString &why) {
        *error = QStringLiteral("invalid sensor URL '%1': %2").arg(text, why);
        return false;
    };
    if (text.startsWith(QLatin1String("serial:"))) {
        out.kind = SensorUrl::Serial;
        QString rest = text.mid(7);
        const int query = rest.indexOf(QLatin1Char('?'));
        if (query >= 0) {
            // Taken before truncate() cuts it off: "/dev/ttyUSB0?baud=9600" gives "baud=9600" and
            // leaves "/dev/ttyUSB0".
            const QString option = rest.mid(query + 1);
            rest.truncate(query);
            if (!option.startsWith(QLatin1String("baud=")))
                return fail(QStringLiteral("the only option is baud=N"));
            bool ok = false;
            out.baud = option.mid(5).toInt(&ok);
            if (!ok || out.baud <= 0)
                return fail(QStringLiteral("baud must be a positive number"));
        }
        if (rest.isEmpty())
            return fail(QStringLiteral("no device path"));
        out.path = rest;
        *url = out;
        return true;
    }
    QString rest;
    if (text.startsWith(QLatin1String("tcp://"))) {
        out.kind = SensorUrl::Tcp;
        rest = text.mid(6);
    } else if (text.startsWith(QLatin1String("udp://"))) {
        out.kind = SensorUrl::Udp;
        rest = text.mid(6);
    } else {
        return fail(QStringLiteral("expected tcp://HOST[:PORT], udp://HOST[:PORT] or serial:PATH[?baud=N]"));
    }
    // One closing slash is tolerated; a second is refused below as a path.
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    // A sensor is a host and a port; anything after them is named, not read as a bad port.
    const int extra = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (extra >= 0) {
        const QChar c = rest.at(extra);
        return fail(c == QLatin1Char('/') ? QStringLiteral("a sensor URL has no path ('%1')").arg(rest.mid(extra))
                    : c == QLatin1Char('?') ? QStringLiteral("a sensor URL has no query ('%1')").arg(rest.mid(extra))
                                            : QStringLiteral("a sensor URL has no fragment ('%1')").arg(rest.mid(extra)));
    }
    QString host = rest;
    QString portText;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            return fail(QStringLiteral("unclosed ["));
        // "[::1]:2112" gives host "::1" and port text "2112".
        host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return fail(QStringLiteral("expected :PORT after ]"));
            portText = after.mid(1);
        }
    } else if (rest.count(QLatin1Char(':')) == 1) {
        // With two or more colons and no brackets, the whole text stays the host, as in "fe80::1",
        // and gets the default port.
        const int colon = rest.indexOf(QLatin1Char(':'));
        host = rest.left(colon);
        portText = rest.mid(colon + 1);
    }
    if (host.isEmpty())
        return fail(QStringLiteral("no host"));
    out.port = defaultPort;
    // Null means no colon was given; "host:" leaves an empty but non-null text, which fails as a
    // number.
    if (!portText.isNull()) {
        bool ok = false;
        // Read wider than 16 bits so that 70000 is refused, not wrapped to 4464.
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return fail(QStringLiteral("the port must be 1 to 65535"));
        out.port = static_cast<quint16>(port);
    }
    out.host = host;
    *url = out;
    return true;
}

} // namespace fieldsmith
