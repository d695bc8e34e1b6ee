#pragma once

// A design as the wire carries it: what a sensor reports back after being written, and a short
// fingerprint of that, equal for a file and for the sensor it was written to. Pure functions.

#include "area_model.h"
#include "design.h"

#include <QList>
#include <QString>

namespace fieldsmith {

// The 64 groups exactly as a sensor written with them reads them back: Polygons and Rectangles in
// angle order (of vertices on one ray the later one), an Arc as whole degrees and one radius, every
// value as its 16 bits. Applying it twice changes nothing more. `groups` needs 64 entries; missing
// ones count as empty groups.
QList<AreaGroup> wireImage(const QList<AreaGroup> &groups);

// The first 16 hex digits (lower case) of SHA-256 over the 64 area frames, the case frame and the
// parameter frame built from the design's wire image. Whatever the wire rounds does not change it;
// any value the wire carries differently does.
QString designFingerprint(const Design &design);

} // namespace fieldsmith
