#pragma once

// Reading and writing a design by file name: a project file (.RQ05 ... .RQ50) or JSON (.json).

#include "design_json.h"

#include <QString>
#include <QStringList>

namespace fieldsmith {

enum class DesignFormat { ProjectFile, Json, Unknown };
DesignFormat designFormatOf(const QString &path);

// False with a reason when the file cannot be read or is not a design. A project file's model
// comes from its first line; what its reader had to forgive goes to `damage`, one line each.
// `asGiven` gets the sensor section as written, before it was bounded.
bool loadDesign(const QString &path, Design *design, QString *error, QStringList *damage = nullptr,
                SensorLinesAsGiven *asGiven = nullptr);
// Writes exactly the bytes of the format; a project file's extension must be its model's.
bool saveDesign(const QString &path, const Design &design, QString *error);

} // namespace fieldsmith
