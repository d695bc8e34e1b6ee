#pragma once

// The detection areas of a group as outlines: each shape, the chain of Out 1 to Out 3, the radial order.
//
// Shared by the region items of the view, the group thumbnails, the frame codec and the sensor
// emulator, so that all of them see the same areas. Pure geometry: no QObject, no widgets.
//
// Coordinates: vertices are model millimetres (sensor at the origin, X right, Y forward); every path
// returned here is in scene coordinates (same millimetres, Y pointing down), so model (x, y) appears
// as (x, -y). Angles are those of XYToPolar (polar.h): single precision, -pi/2 <= a < 3pi/2.

#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QVector>

#include <limits>

namespace fieldsmith {

struct AreaGroup;

// The point list of a Polygon or Rectangle: the origin, then the vertices ordered by their
// single-precision angle (ascending, from straight behind the sensor round through +X and ahead),
// then the origin again. Of several vertices with the same angle only the last one in list order is
// kept. With no vertex the list is the origin twice.
QPolygonF radialPolygon(const QVector<QPoint> &vertices);

// radialPolygon() as a path (addPolygon; default odd-even fill rule).
QPainterPath radialPolygonPath(const QVector<QPoint> &vertices);

// The vertices of radialPolygon() without the origin at either end, as model points: the order in
// which a Polygon or Rectangle goes on the wire. At most `limit` vertices (the smallest angles).
QVector<QPoint> radialOrder(const QVector<QPoint> &vertices, int limit = std::numeric_limits<int>::max());

// The pie slice of an Arc: from the sensor, counter-clockwise on screen from the smaller to the larger
// vertex angle, with the larger of the two vertex radii. The vertex order does not matter. A slice
// whose vertices lie on either side of the seam behind the sensor covers the other side instead.
QPainterPath arcSector(const QPoint &first, const QPoint &second);

// The angles an Arc spans, in radians: the smaller and the larger of its two vertex angles, so the
// vertex order does not matter. The drawing and the frame sent to the sensor both use it.
struct ArcSpan {
    float start;
    float end;
};
ArcSpan arcSpan(const QPoint &first, const QPoint &second);

// Straight: the part of the source area whose model Y is at most d (the area cut by a line across the
// scene at forward distance d). sceneWidth and sceneHeight are the device type's drawing extent.
QPainterPath straightOutline(const QPainterPath &source, int d, double sceneWidth, double sceneHeight);

// Fan: the part of the source area within radius d of the sensor and inside its 270 degree field of
// view (the quarter straight behind the sensor is left out). d = 0 gives an empty area.
QPainterPath fanOutline(const QPainterPath &source, int d);

// Ratio: the factor by which the source area is shrunk about the sensor so that its height becomes d:
// d / H when the source's bounding height H exceeds d, else 1 (never enlarged).
double ratioScale(const QPainterPath &source, int d);
// The source scaled by ratioScale() about the sensor: the area a Ratio covers.
QPainterPath ratioOutline(const QPainterPath &source, int d);

// The outline of one output of a group, given its shape code and vertex list.
struct OutputOutline {
    // The shape code the outline was built for.
    int shape = -1;
    // False when nothing is drawn: unknown shape code (for Out 1 also the dependent codes 3 to 5), an
    // Arc without exactly two vertices, a dependent shape without exactly one vertex.
    bool valid = false;
    // What the output covers (for a Ratio: the shrunk source).
    QPainterPath area;
    // Polygon and Rectangle: the radialPolygon() point list, which is drawn with the winding rule.
    QPolygonF polygon;
    // What the next output derives its dependent shapes from; for a Ratio the unshrunk source.
    QPainterPath passedOn;
    // The shrink factor of a Ratio, 1 otherwise.
    double scale = 1.0;
};

// shape: the AreaShape code; source: what the output before passed on (ignored for shapes 0 to 2);
// dependentAllowed: false for Out 1, which only knows Polygon, Arc and Rectangle.
OutputOutline outputOutline(int shape, const QVector<QPoint> &vertices, const QPainterPath &source,
                            double sceneWidth, double sceneHeight, bool dependentAllowed);

// The outlines each dependent output derives from: what Out 1 passed on to Out 2, and Out 2 to Out 3.
struct ChainSources {
    QPainterPath out2;
    QPainterPath out3;
};

struct GroupOutlines {
    OutputOutline outputs[3];
    // The sources Out 2 and Out 3 were built from.
    ChainSources sources;
};

// The three outlines of a group in chain order: Out 1, then Out 2's dependent shape from what Out 1
// passed on, then Out 3 from Out 2. An output that draws nothing passes nothing on: the next output
// keeps the source in `carried` (empty sources when null, as for the thumbnails and the emulator).
// The region items pass the sources of their previous computation, so a dependent output keeps
// deriving from the last outline its predecessor drew; `carried` is then updated.
GroupOutlines groupOutlines(const AreaGroup &group, double sceneWidth, double sceneHeight,
                            ChainSources *carried = nullptr);

} // namespace fieldsmith
