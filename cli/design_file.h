#pragma once

// Reading and writing a design by file name: a project file (.RQ05 ... .RQ50) or JSON (.json).

#include "design_json.h"

#include <QString>
#include <QStringList>

namespace fieldsmith {

enum class DesignFormat { ProjectFile, Json, Unknown };
DesignFormat designFormatOf(const QString &path);

// False with a reason when the file cannot be read or is not a design. A project file's model
// comes from its first line; what its reader had to forgive goes to `damage`, one line each (for
// JSON: the damage a forced conversion recorded in it).
// `asGiven` gets the sensor section as written, before it was bounded.
bool loadDesign(const QString &path, Design *design, QString *error, QStringList *damage = nullptr,
                SensorLinesAsGiven *asGiven = nullptr);
// Writes exactly the bytes of the format; a project file's extension must be its model's. A
// damaged design (`damage` not empty) is written as JSON only, with its damage.
bool saveDesign(const QString &path, const Design &design, QString *error, const QStringList &damage = QStringList());

// Whether `a` and `b` name one existing file (the same path, a link to it, another path to it).
bool isSameFile(const QString &a, const QString &b);

} // namespace fieldsmith
