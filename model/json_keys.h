#pragma once

// A key given twice in one JSON object. QJsonDocument keeps the last one without a word, so a file
// whose reader must take every value as written asks here first.

#include <QByteArray>
#include <QString>

namespace fieldsmith {

// The path of the first key that stands twice in one object of `json` (which must parse), as the
// readers name keys: "vehicle.front", "cases[1].speedMax", "groups[3].outputs[0].shape"; empty when
// none does.
QString duplicateJsonKey(const QByteArray &json);

} // namespace fieldsmith
