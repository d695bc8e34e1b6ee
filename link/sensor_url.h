#pragma once

// Where a sensor is reached: tcp://HOST[:PORT], udp://HOST[:PORT], serial:PATH[?baud=N].

#include <QString>

namespace fieldsmith {

struct SensorUrl {
    enum Kind { Tcp, Udp, Serial };
    Kind kind = Tcp;
    QString host;      // tcp, udp
    quint16 port = 0;  // tcp, udp
    QString path;      // serial
    int baud = 115200; // serial
    QString text;      // as given, for messages and summary lines
};

// False with a reason in `error` for anything else; the port defaults to `defaultPort`.
bool parseSensorUrl(const QString &text, quint16 defaultPort, SensorUrl *url, QString *error);

// True for the words a sensor URL starts with, so `diff` can tell a URL from a file name.
bool looksLikeSensorUrl(const QString &text);

} // namespace fieldsmith
