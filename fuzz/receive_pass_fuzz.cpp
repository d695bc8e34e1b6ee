// Arbitrary bytes through SERIAL_COMM's receive pass on every kind of link: the serial link
// (distance and intensity scans), the Ethernet link (the "Cloud" stream) and a link word that
// selects no device. The first byte chooses the link and the size of the pieces the rest arrives
// in, so frames are also cut from partial arrivals. After every pass the receive buffer must stay bounded and
// the scan record within its arrays and its range; anything else aborts.

#include "area_model.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "serial_comm.h"

#include <QCoreApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace fieldsmith;

namespace {

struct Link {
    Link(int linkType, int deviceType)
        : scan(new ScanBuffers)
        , areas(new AreaModel)
        , comm(nullptr, nullptr, nullptr, scan, areas, &parameters)
    {
        scan->LinkType = linkType;
        comm.SetMaxRange(deviceType);
    }
    ScanBuffers *scan;  // large records: on the heap, alive for the whole run
    AreaModel *areas;
    SensorParameters parameters;
    SERIAL_COMM comm;
};

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "receive pass invariant broken: %s\n", what);
        std::abort();
    }
}

// After every pass.
void checkInvariants(const Link &link)
{
    require(link.comm.receiveBuffer().size() <= SERIAL_COMM::ReceiveBufferLimit, "receive buffer bound");
    const ScanBuffers &s = *link.scan;
    require(s.CloudPointCount >= 0 && s.CloudPointCount <= ScanBuffers::CloudCapacity, "cloud point count");
    require(s.CloudWriteIndex >= 0 && s.CloudWriteIndex <= ScanBuffers::CloudCapacity, "cloud write index");
    require(link.comm.areaReadIndex() >= 0 && link.comm.areaReadIndex() < AreaModel::GroupCount, "area read index");
    require(link.comm.areaWriteIndex() >= 0 && link.comm.areaWriteIndex() < AreaModel::GroupCount,
            "area write index");
}

// After every input: the scans only ever hold limited values.
void checkScans(const Link &link)
{
    const int limit = link.comm.maxRange();
    for (int k = 0; k < ScanBuffers::ScanValueCount; ++k)
        require(link.scan->ScanDistance[k] <= limit && link.scan->ScanIntensity[k] <= limit, "scan value clamp");
}

Link *links[3];
// Receive passes run per link, reported at exit: the measure of how much the run covered.
unsigned long long passes[3];

void reportPasses()
{
    std::fprintf(stderr, "receive passes: %llu (serial %llu, Ethernet %llu, no device %llu)\n",
                 passes[0] + passes[1] + passes[2], passes[0], passes[1], passes[2]);
}

void setUp()
{
    static int argc = 1;
    static char name[] = "fuzz_receive_pass";
    static char *argv[] = {name, nullptr};
    // The link's timers want an application object; nothing is ever shown.
    new QCoreApplication(argc, argv);
    links[0] = new Link(0, 0);  // serial link, short-range model
    links[1] = new Link(1, 4);  // Ethernet link, long-range model
    links[2] = new Link(2, 2);  // no device selected
    std::atexit(reportPasses);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    if (size == 0)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const int length = static_cast<int>(size - 1);
    // One link per input, and every pass searches the whole buffer for each tag, so the cost of
    // an input grows with its passes times its length: at most 16 pieces keep one input cheap
    // without losing the split arrivals (the first byte still chooses pieces from 1 byte up).
    const int l = data[0] % 3;
    const int piece = qMax(1 + (data[0] / 3) * 8, (length + 15) / 16);

    Link *link = links[l];
    link->comm.CloseSerialPortSlots();
    link->comm.ClearLinkState();
    for (int at = 0; at < length; at += piece) {
        link->comm.receiveBytes(QByteArray::fromRawData(bytes + at, qMin(piece, length - at)));
        ++passes[l];
        checkInvariants(*link);
    }
    // One reply of each kind per pass: empty passes take what is left, until one takes nothing.
    for (int left = -1; left != link->comm.receiveBuffer().size();) {
        left = link->comm.receiveBuffer().size();
        link->comm.receiveBytes(QByteArray());
        ++passes[l];
        checkInvariants(*link);
    }
    checkScans(*link);
    return 0;
}
