#include "scan_buffers.h"

namespace fieldsmith {

ScanBuffers &theScanBuffers()
{
    static ScanBuffers buffers;
    return buffers;
}

} // namespace fieldsmith
