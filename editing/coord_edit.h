#pragma once

#include "area_model.h"

#include <QString>

namespace fieldsmith {

// A cell's text as the coordinate tables read it: a single-precision number, 0 for anything
// that is not a finite number.
float typedNumber(const QString &text);

// Whole millimetres from a typed coordinate: truncated toward zero, plus one when the
// remaining fraction is at least 0.5 (12.5 -> 13, -12.5 -> -12). Values beyond the 32-bit
// range are clamped.
int roundTypedCoordinate(float value);

// R and Th as the polar tables show them: 6 significant digits, the shorter notation.
QString polarCellText(float value);

// True when the tables of `output` end with the append row: a Polygon below the 100 vertices the
// sensor takes.
bool hasAppendRow(const AreaGroup &g, int output);

// One cell edit of the XY or the polar table of `output` (0..2) in group `g`. `row` may be the
// append row (row == vertex count; ignored once the Polygon has 100 vertices). The caller refills
// both tables afterwards. What is stored stays on the wire (wire_range.h): a typed X or Y is
// clamped to the coordinate range, a polar entry is pulled in along its ray, an Arc vertex onto
// the largest radius and a Straight, Fan or Ratio distance into its range.
void applyXYCellEdit(AreaGroup &g, int output, int row, int column, const QString &text);
void applyPolarCellEdit(AreaGroup &g, int output, int row, int column, const QString &text);

// Keeps the shape's geometry after vertex `edited` of `output` changed: Arc vertices on one
// radius, Rectangle axis-parallel, and the single vertex of a dependent shape on X = 0.
void applyShapeRules(AreaGroup &g, int output, int edited);

// The vertices an output takes when its shape becomes `shape`, from the `previous` ones: an Arc
// spans the front half at the radius of the farthest previous vertex (1000 mm without one), a
// Rectangle is the previous vertices' bounding box (1000 mm across in front of the sensor when they
// span no area), a Polygon keeps them, and a dependent shape gets its one distance (0, 20).
QVector<QPoint> verticesForShape(int shape, const QVector<QPoint> &previous);

// The Delete key: removes vertex `row` of a Polygon output. False when nothing was removed.
bool deleteVertex(AreaGroup &g, int output, int row);

} // namespace fieldsmith
