// Arbitrary bytes through the vehicle-file reader. A file it accepts must be sound, must come back
// unchanged through the writer, and must generate areas the wire carries: at most 100 vertices per
// output, every vertex within the model's reach, case speeds within the case channel. Anything
// else aborts.

#include "vehicle_fields.h"
#include "vehicle_profile.h"
#include "wire_range.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace fieldsmith;

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "vehicle_profile_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    VehicleProfile profile;
    QString error;
    if (!readVehicleProfile(bytes, &profile, &error)) {
        require(!error.isEmpty(), "refused without a reason");
        return 0;
    }
    require(vehicleProfileProblem(profile).isEmpty(), "accepted a profile its own check refuses");
    VehicleProfile back;
    require(readVehicleProfile(vehicleProfileToJson(profile), &back, &error), "written file not read back");
    require(back == profile, "written file reads back different");
    const int deviceType = static_cast<int>(size % 5);
    const GeneratedDesign generated = generateFromVehicle(Design(), profile, deviceType);
    const double reach = areaReachMm(deviceType);
    for (const VehicleCase &c : profile.cases) {
        const AreaGroup &g = generated.design.groups[c.group];
        require(g.speedMin >= -CaseSpeedLimit && g.speedMax <= CaseSpeedLimit, "case speed outside the channel");
        for (int k = 0; k < 3; ++k) {
            require(g.points(k).size() <= wire::MaxVertices, "more than 100 vertices");
            for (const QPoint &v : g.points(k))
                require(std::hypot(double(v.x()), double(v.y())) <= reach + 1, "vertex beyond the reach");
        }
    }
    return 0;
}
