#pragma once

#include "frame_codec.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

namespace fieldsmith {

// Sensor replies made by hand for link tests: a zeroed frame with its tag, the bytes given, and
// its CRC where it carries one.

inline QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

inline QByteArray sealed(QByteArray f)
{
    const quint16 crc = crc16Modbus(f.constData(), f.size() - 2);
    f[f.size() - 2] = static_cast<char>(crc & 0xFF);
    f[f.size() - 1] = static_cast<char>(crc >> 8);
    return f;
}

inline QByteArray reply(const char *tag, int length, std::initializer_list<std::pair<int, int>> bytes = {})
{
    QByteArray f(length, '\0');
    f.replace(0, 5, tag);
    for (const auto &b : bytes)
        f[b.first] = static_cast<char>(b.second);
    return sealed(f);
}

inline QByteArray statusReply(const char *tag, int status) { return reply(tag, 8, {{5, status}}); }

inline QString tagOf(const QByteArray &frame) { return QString::fromLatin1(frame.left(5)); }

// A good answer to each request the scheduler may send; status replies accept.
inline QByteArray answerTo(const QByteArray &request)
{
    const QString tag = tagOf(request);
    if (tag == QLatin1String("RArea"))  // Out 1: a Straight area at 100
        return reply("RArea", 1264, {{5, static_cast<quint8>(request.at(5))}, {15, 3}, {17, 1}, {25, 100}});
    if (tag == QLatin1String("RCase"))
        return reply("RCase", 647);
    if (tag == QLatin1String("RPrda"))
        return reply("RPrda", 19, {{6, 10}});
    if (tag == QLatin1String("RPara"))
        return reply("RPara", 67);
    if (tag == QLatin1String("WSimu"))
        return reply("WSimu", 13);
    if (tag == QLatin1String("RScan") || tag == QLatin1String("RStre")) {
        QByteArray scan(1085, '\0');
        scan.replace(0, 5, request.left(5));
        return scan;
    }
    return statusReply(request.left(5).constData(), 0);
}

} // namespace fieldsmith
