/*
 * Compares the numbers of each area group with the ranges the link's frames carry and collects a
 * WireProblem for each one that does not fit. checkWireLimits tests the nine words of a group
 * itself and leaves each output's shape and points to checkOutput. wireProblemText later rebuilds
 * the sentence from the stored rule, indices and value. Group, output and item are counted from 0,
 * and -1 stands for an output or item that does not apply.
 */
#include "wire_limits.h"

#include "frame_codec.h"
#include "wire_range.h"

#include <QCoreApplication>

#include <algorithm>

namespace fieldsmith {

static_assert(wire::MaxVertices == frame::AreaSlotsPerOutput, "the editors' vertex limit is the frame's slot count");

namespace {

constexpr const char *kContext = "WireLimits";

// Group words 0-3 come back from the sensor unsigned, the case words 4-8 signed.
constexpr long long kAreaWordMin = 0;
constexpr long long kAreaWordMax = 65535;
// The two ranges overlap only in part: 40000 fits an area word but not a case word, and -1 fits a
// case word but not an area word.
constexpr long long kCaseWordMin = -32768;
constexpr long long kCaseWordMax = 32767;

// The lookup happens on each call, so a sentence follows the translator installed at that moment.
QString shown(const char *source) { return QCoreApplication::translate(kContext, source); }

// The first output accepts fewer shapes than the other two. The check and the message both ask
// here, so they state the same limit.
int highestShape(int output) { return output == 0 ? Rectangle : Ratio; }

void add(QVector<WireProblem> &out, int group, int output, WireRule rule, int item, long long value)
{
    WireProblem p;
    p.group = group;
    p.output = output;
    p.rule = rule;
    p.item = item;
    p.value = value;
    out.append(p);
}

void checkOutput(QVector<WireProblem> &out, int g, int k, const AreaGroup &group)
{
    const int shape = group.shape(k);
    const QVector<QPoint> &points = group.points(k);
    // The shape decides how the points are read, so an unknown code is reported alone and the
    // points are not examined.
    if (shape < Polygon || shape > highestShape(k)) {
        add(out, g, k, WireRule::ShapeCode, -1, shape);
        return;
    }
    if (shape == Polygon || shape == Rectangle) {
        if (points.size() > wire::MaxVertices)
            add(out, g, k, WireRule::VertexCount, -1, points.size());
        // A surplus of vertices does not end the check: every point is still tested, and X and Y
        // separately, so one vertex can give two problems.
        for (int i = 0; i < points.size(); ++i) {
            if (!wire::coordinateFits(points[i].x()))
                add(out, g, k, WireRule::CoordinateX, i, points[i].x());
            if (!wire::coordinateFits(points[i].y()))
                add(out, g, k, WireRule::CoordinateY, i, points[i].y());
        }
    } else if (shape == Arc) {
        if (points.size() != 2)
            return;  // sent without angles and radius, as drawn: nothing
        for (int i = 0; i < 2; ++i) {
            // Each of the two points has its own radius, so one Arc can give two problems; the
            // item tells which point it was.
            const long long r = wire::arcRadius(points[i]);
            if (r > wire::ArcRadiusMax)
                add(out, g, k, WireRule::ArcRadius, i, r);
        }
    } else if (!points.isEmpty() && !wire::distanceFits(points.first().y())) {
        // The shapes left over carry their distance in the Y of the first point; further points
        // are not looked at, and an output without points gives no problem.
        add(out, g, k, WireRule::Distance, 0, points.first().y());
    }
}

// Indexed by the group word 0 to 3, so the order must match AreaGroup::value(). The macro only
// marks the text for translation; shown() does the lookup.
const char *const kAreaWordNames[4] = {
    QT_TRANSLATE_NOOP("WireLimits", "On Delay"),
    QT_TRANSLATE_NOOP("WireLimits", "Off Delay"),
    QT_TRANSLATE_NOOP("WireLimits", "Hysteresis"),
    QT_TRANSLATE_NOOP("WireLimits", "Detection Size"),
};
// Indexed by the group word minus 4: word 6 is the speed minimum at index 2.
const char *const kCaseWordNames[5] = {
    QT_TRANSLATE_NOOP("WireLimits", "steering angle minimum"),
    QT_TRANSLATE_NOOP("WireLimits", "steering angle maximum"),
    QT_TRANSLATE_NOOP("WireLimits", "speed minimum"),
    QT_TRANSLATE_NOOP("WireLimits", "speed maximum"),
    QT_TRANSLATE_NOOP("WireLimits", "operation mode"),
};

} // namespace

QVector<WireProblem> checkWireLimits(const QList<AreaGroup> &groups)
{
    QVector<WireProblem> out;
    // Groups past AreaModel::GroupCount are not examined.
    const int n = std::min<int>(groups.size(), AreaModel::GroupCount);
    for (int g = 0; g < n; ++g) {
        const AreaGroup &group = groups[g];
        for (int w = 0; w < 4; ++w) {
            const long long v = group.value(w);
            if (v < kAreaWordMin || v > kAreaWordMax)
                add(out, g, -1, WireRule::AreaParameter, w, v);
        }
        // The item keeps the word's number in the group, 4 to 8, which is what wireProblemText
        // expects when it picks the name.
        for (int w = 4; w < 9; ++w) {
            const long long v = group.value(w);
            if (v < kCaseWordMin || v > kCaseWordMax)
                add(out, g, -1, WireRule::CaseChannel, w, v);
        }
        for (int k = 0; k < 3; ++k)
            checkOutput(out, g, k, group);
    }
    return out;
}

QString wireProblemText(const WireProblem &p)
{
    const QString group = QString::number(p.group);
    // Outputs and vertices are shown counted from 1, groups as they are stored. An output or item
    // of -1 becomes 0 here, but the sentences for those rules do not use it.
    const QString output = QString::number(p.output + 1);
    const QString vertex = QString::number(p.item + 1);
    const QString value = QString::number(p.value);
    switch (p.rule) {
    case WireRule::AreaParameter:
        // Keeps the index inside the name table; a problem with any other item leaves the switch
        // and gives an empty string.
        if (p.item < 0 || p.item > 3)
            break;
        // The first arg call fills %1 to %3 together, and the two after it fill %4 and %5, so the
        // order of the calls must follow the numbering.
        return shown(QT_TRANSLATE_NOOP("WireLimits", "Group %1: %2 is %3; an area parameter must lie within %4 to %5."))
            .arg(group, shown(kAreaWordNames[p.item]), value)
            .arg(kAreaWordMin)
            .arg(kAreaWordMax);
    case WireRule::CaseChannel:
        if (p.item < 4 || p.item > 8)
            break;
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1: the case channel's %2 is %3; a case channel value must lie within %4 to %5."))
            .arg(group, shown(kCaseWordNames[p.item - 4]), value)
            .arg(kCaseWordMin)
            .arg(kCaseWordMax);
    case WireRule::ShapeCode:
        // The upper limit depends on the output, so it is looked up again from p.output instead of
        // being stored in the problem.
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2: shape code %3 is unknown; this output takes shape codes %4 to %5."))
            .arg(group, output, value)
            .arg(int(Polygon))
            .arg(highestShape(p.output));
    case WireRule::VertexCount:
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2: the area has %3 vertices; a Polygon or Rectangle holds at most %4."))
            .arg(group, output, value)
            .arg(wire::MaxVertices);
    case WireRule::CoordinateX:
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2, vertex %3: X is %4 mm; vertex coordinates must lie within %5 to %6 mm."))
            .arg(group, output, vertex, value)
            .arg(wire::CoordinateMin)
            .arg(wire::CoordinateMax);
    case WireRule::CoordinateY:
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2, vertex %3: Y is %4 mm; vertex coordinates must lie within %5 to %6 mm."))
            .arg(group, output, vertex, value)
            .arg(wire::CoordinateMin)
            .arg(wire::CoordinateMax);
    case WireRule::ArcRadius:
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2, vertex %3: the Arc radius is %4 mm; an Arc radius must not exceed %5 mm."))
            .arg(group, output, vertex, value)
            .arg(wire::ArcRadiusMax);
    case WireRule::Distance:
        return shown(QT_TRANSLATE_NOOP("WireLimits",
                                       "Group %1, Out %2: the distance is %3 mm; a Straight, Fan or Ratio distance must lie within %4 to %5 mm."))
            .arg(group, output, value)
            .arg(wire::DistanceMin)
            .arg(wire::DistanceMax);
    }
    return QString();
}

} // namespace fieldsmith
