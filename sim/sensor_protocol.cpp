/*
 * Cuts complete, checksummed requests out of a raw byte stream and answers discovery datagrams for
 * the emulated sensor. Received bytes collect in one buffer through append(); next() looks for the
 * earliest known tag, waits until the length that goes with it has arrived and hands the frame out
 * if its CRC holds. It gives one request per call, so a caller repeats it until nothing comes
 * back. discoveryReply() shares no state with the reader.
 */
#include "sensor_protocol.h"

#include "frame_codec.h"

#include <QList>

#include <cstring>

namespace fieldsmith::sim {

namespace {
// The rows follow the order of the Command enumerators, because requestLayout() uses the enum
// value as index: WPara is 3 and so is its row. The lengths count the whole frame, tag and two CRC
// bytes included.
const RequestLayout kLayouts[RequestKindCount] = {
    {"RBoot", 7, Command::RBoot},  {"RPrda", 7, Command::RPrda},
    {"RPara", 7, Command::RPara},  {"WPara", ParameterFrameLength, Command::WPara},
    {"RArea", 8, Command::RArea},  {"WArea", AreaFrameLength, Command::WArea},
    {"RCase", 7, Command::RCase},  {"WCase", CaseFrameLength, Command::WCase},
    {"RScan", 7, Command::RScan},  {"RStre", 7, Command::RStre},
    {"RAuto", 8, Command::RAuto},  {"WSimu", 18, Command::WSimu},
};
} // namespace

const RequestLayout *requestLayouts() { return kLayouts; }

const RequestLayout &requestLayout(Command command) { return kLayouts[static_cast<int>(command)]; }

uint16_t crc16Modbus(const char *data, int length)
{
    // The one check-sum routine of the code base; only the framing around it is our own.
    return fieldsmith::crc16Modbus(data, length);
}

void appendCrc(QByteArray &frame)
{
    // Taken before either CRC byte is appended, so the CRC does not cover itself.
    const uint16_t crc = crc16Modbus(frame.constData(), frame.size());
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
}

bool crcMatches(const QByteArray &frame)
{
    const int n = frame.size();
    // Two CRC bytes need at least one byte to cover. The test also keeps the indexes below from
    // going negative.
    if (n < 3)
        return false;
    const uint16_t crc = crc16Modbus(frame.constData(), n - 2);
    return static_cast<uint8_t>(frame[n - 2]) == (crc & 0xFF)
           && static_cast<uint8_t>(frame[n - 1]) == (crc >> 8);
}

void RequestReader::append(const QByteArray &bytes)
{
    // Passing Capacity drops all but the last 4 bytes, waiting requests included, so take them
    // with next() between appends.
    buffer_.append(bytes);
    // A peer that sends only noise must not make us grow without end.
    if (buffer_.size() > Capacity)
        buffer_ = buffer_.right(TagLength - 1);
}

std::optional<Request> RequestReader::next()
{
    for (;;) {
        int first = -1;
        const RequestLayout *layout = nullptr;
        // The tag that stands first in the buffer wins, not the first in the table, so requests
        // leave in the order they arrived.
        for (int k = 0; k < RequestKindCount; ++k) {
            const int at = buffer_.indexOf(kLayouts[k].tag);
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                layout = &kLayouts[k];
            }
        }
        if (first < 0) {
            // The tail may be the start of a tag still on its way.
            if (buffer_.size() > TagLength - 1)
                buffer_ = buffer_.right(TagLength - 1);
            return std::nullopt;
        }
        if (first > 0)
            buffer_.remove(0, first);
        // The partial frame stays with its tag at the front; a later call finds it again at 0.
        if (buffer_.size() < layout->length)
            return std::nullopt;
        QByteArray frame = buffer_.left(layout->length);
        if (crcMatches(frame)) {
            buffer_.remove(0, layout->length);
            return Request{layout->command, frame};
        }
        ++rejected_;
        // One byte is enough to break the tag just tried, so the loop moves on and ends.
        buffer_.remove(0, 1);
    }
}

} // namespace fieldsmith::sim

namespace fieldsmith::sim {

std::optional<QByteArray> discoveryReply(const QByteArray &request, int etherMode, uint16_t port)
{
    if (!request.startsWith("M-SEARCH "))
        return std::nullopt;
    QByteArray target;
    bool discover = false;
    for (const QByteArray &rawLine : request.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // Only the first colon splits, so a value keeps its own: "ST: ssdp:all" gives "ssdp:all".
        // The request line has no colon and is skipped.
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toUpper();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "ST")
            target = value;
        else if (name == "MAN")
            discover = value == "\"ssdp:discover\"";
    }
    // Our sensors answer a search for everything or for their own device type, whatever domain
    // the searching tool was set up with.
    if (!discover || !(target == "ssdp:all" || target.endsWith(":device:RQ-10:1.0")))
        return std::nullopt;
    QByteArray reply;
    reply += "HTTP/1.1 200 OK\r\n";
    reply += "CACHE-CONTROL: max-age=1800\r\n";
    reply += "EXT:\r\n";
    reply += "SERVER: Fieldsmith-Emulator/1.0 UPnP/1.0\r\n";
    reply += "ST: " + target + "\r\n";
    reply += "USN: uuid:fieldsmith-emulator::" + target + "\r\n";
    reply += etherMode == 1 ? "MODE: UDP\r\n" : "MODE: TCP\r\n";
    reply += "PORT: " + QByteArray::number(port) + "\r\n";
    reply += "\r\n";
    return reply;
}

} // namespace fieldsmith::sim
