#pragma once

// Two designs compared in the wire's own terms: both are taken as a sensor would hold them
// (wireImage), so what the wire rounds never shows, and every value it carries differently does.
// Pure functions; the window and the command line show the list.

#include "design.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>

namespace fieldsmith {

struct DesignDifference {
    enum Kind {
        SensorParameter,  // `name`: the word's name; `written`, `read`
        AreaParameter,    // group; `name`: "On Delay" ...; `written`, `read`
        CaseChannel,      // group; `name`: "Steering Min" ...; `written`, `read`
        Shape,            // group, output; `written`, `read`: shape codes
        Vertex,           // group, output, vertex; points; a side without the vertex has no point
    };
    Kind kind = SensorParameter;
    int group = -1;   // 0..63
    int output = -1;  // 0..2 (Out 1..Out 3)
    int vertex = -1;  // index in the wire's order
    QString name;     // English, as the user sees it untranslated
    qint64 written = 0;
    qint64 read = 0;
    bool hasWrittenPoint = false;
    bool hasReadPoint = false;
    QPoint writtenPoint;
    QPoint readPoint;
    double deviationMm = 0;  // between the two points, when both exist
};

// Names as the parameter dock and the file know them, by word 0..21.
QString sensorParameterName(int word);
// Group values 0..8: "On Delay", "Off Delay", "Hysteresis", "Detection Size", "Steering Min",
// "Steering Max", "Speed Min", "Speed Max", "Operation Mode".
QString groupValueName(int value);
// "Polygon" ... "Ratio", or the number for an unknown code.
QString shapeName(int shape);

// `written` is what should be there (a file, the design sent), `read` what is (a sensor, another
// file). In group, output and vertex order; sensor parameters last.
// The device types are not compared: the wire does not carry one.
QVector<DesignDifference> compareDesigns(const Design &written, const Design &read);

// One line in the current language, for example
// "Group 3, Out 2, vertex 1: written (1200, -300), read (1199, -300), 1.0 mm off".
QString describeDifference(const DesignDifference &difference);

} // namespace fieldsmith
