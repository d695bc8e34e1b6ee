#pragma once

// What `validate` and `write` refuse: every value the wire would not carry exactly, as lines.

#include "design_json.h"

#include <QStringList>

namespace fieldsmith {

// The wire limits of the areas, shapes and case channels (one sentence each), then every sensor
// section line outside its range as the file gave it.
QStringList wireProblems(const Design &design, const SensorLinesAsGiven &asGiven);

} // namespace fieldsmith
