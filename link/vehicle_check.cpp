/*
 * Compares each group's drawn outlines and case words with what a vehicle profile asks for, and
 * words the differences as sentences. checkAgainstVehicle first assigns cases to groups and
 * compares speed ranges across groups, then walks the groups once, measuring the outlines from
 * areaOf with farthestOutside, and sorts at the end. vehicleFindingText depends on which fields
 * each kind of finding has filled. Distances and points are in model millimetres with Y up, while
 * painter paths have Y down, so Y changes sign wherever the two meet.
 */
#include "vehicle_check.h"

#include "area_geometry.h"
#include "device_type.h"
#include "vehicle_fields.h"
#include "wire_limits.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace fieldsmith {

namespace {

class VehicleCheck {
    Q_DECLARE_TR_FUNCTIONS(VehicleCheck)
};

constexpr double kPi = 3.14159265358979323846;

double directionOf(const QPointF &p)
{
    double a = std::atan2(p.y(), p.x()) * 180 / kPi;
    // atan2 gives -180 to 180; moving the values below -90 up by a full turn makes the range run
    // from -90 to just under 270. The point (-100, -100) gives -135 and becomes 225, while (0,
    // -100) stays at -90.
    if (a < -90)
        a += 360;
    return a;
}

// An output's area as the view draws it, with its outline in model millimetres.
struct Area {
    // True when the outline is valid and its bounding rectangle is not empty; the comparisons
    // below skip or report an area without it.
    bool valid = false;
    QPainterPath scene;            // Y down, as geometry returns it
    QVector<QPolygonF> outline;    // model coordinates

    bool contains(const QPointF &p) const { return scene.contains(QPointF(p.x(), -p.y())); }

    // The nearest point of the outline to p.
    QPointF nearest(const QPointF &p) const
    {
        // Without any edge the answer is p itself, at distance 0, so an empty outline would look
        // like a perfect fit. Callers therefore check valid before they measure.
        QPointF best = p;
        double bestDistance = std::numeric_limits<double>::max();
        for (const QPolygonF &poly : outline) {
            for (int i = 0; i + 1 < poly.size(); ++i) {
                const QPointF a = poly[i];
                const QPointF d = poly[i + 1] - a;
                const double len2 = QPointF::dotProduct(d, d);
                // t is the place along the edge where p projects onto it, clamped to the edge's
                // ends. For an edge from (0, 0) to (100, 0) and p = (130, 40), t is 1.3, clamped
                // to 1, so q = (100, 0) and the distance is 50. An edge of length zero takes t = 0
                // instead of dividing by zero.
                const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
                const QPointF q = a + t * d;
                const double distance = std::hypot(p.x() - q.x(), p.y() - q.y());
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = q;
                }
            }
        }
        return best;
    }

    // Vertices alone would miss an edge that leaves the outer area between two vertices lying
    // inside it, so points along the edges are returned as well.
    QVector<QPointF> outlinePoints() const
    {
        QVector<QPointF> points;
        for (const QPolygonF &poly : outline) {
            for (int i = 0; i + 1 < poly.size(); ++i) {
                const QPointF a = poly[i];
                const QPointF b = poly[i + 1];
                // Rounding up keeps the steps no longer than SampleSpacingMm: at 2 mm, a 5 mm edge
                // gets 3 steps, with points at 0, 1.67 and 3.33 mm. Its end is left out because
                // the next edge starts there. The minimum of 1 keeps the point of a zero-length
                // edge.
                const int n = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / SampleSpacingMm)));
                for (int j = 0; j < n; ++j)
                    points << a + (b - a) * (double(j) / n);
            }
        }
        return points;
    }
};

Area areaOf(const OutputOutline &o)
{
    Area a;
    // A Polygon without vertices is a valid outline of nothing.
    a.valid = o.valid && !o.area.boundingRect().isEmpty();
    a.scene = o.area;
    // Each polygon is taken as a copy because its Y values are flipped in place; a.scene keeps the
    // path as it came.
    for (QPolygonF poly : o.area.toSubpathPolygons()) {
        for (QPointF &p : poly)
            p.setY(-p.y());
        // The edge walks above go from point i to i + 1 and would miss the closing edge of an open
        // polygon, so the first point is repeated at the end.
        if (!poly.isEmpty() && poly.first() != poly.last())
            poly << poly.first();
        a.outline << poly;
    }
    return a;
}

// The point of `points` farthest outside `area`, if any lies more than the tolerance out.
bool farthestOutside(const QVector<QPointF> &points, const Area &area, VehicleFinding *f)
{
    // Starting at the tolerance means a point must lie more than ToleranceMm out to count at all.
    // Of equally distant points the first is kept, and f is left untouched when none counts.
    double worst = ToleranceMm;
    bool found = false;
    for (const QPointF &p : points) {
        // nearest measures to the outline from either side, so without this test a point deep
        // inside the area would count as far outside it.
        if (area.contains(p))
            continue;
        const QPointF q = area.nearest(p);
        const double distance = std::hypot(p.x() - q.x(), p.y() - q.y());
        if (distance > worst) {
            worst = distance;
            found = true;
            f->at = p;
            f->nearest = q;
        }
    }
    if (found) {
        f->mm = worst;
        f->directionDeg = directionOf(f->at);
    }
    return found;
}

QString outName(int output) { return VehicleCheck::tr("Out %1").arg(output + 1); }

QString mmText(double mm) { return QString::number(mm, 'f', 0); }

QString caseChannelText(const AreaGroup &g)
{
    return VehicleCheck::tr("steering %1 to %2, speed %3 to %4, mode %5")
        .arg(g.steerMinDegree).arg(g.steerMaxDegree).arg(g.speedMin).arg(g.speedMax).arg(g.operationMode);
}

} // namespace

QVector<VehicleFinding> checkAgainstVehicle(const Design &design, const VehicleProfile &profile)
{
    QVector<VehicleFinding> findings;
    const DeviceTypeInfo &info = deviceTypeInfo(design.deviceType);
    const double extent = info.extentMm;
    const auto add = [&](VehicleFinding f) { findings.append(std::move(f)); };

    // The cases by group, and the speed ranges of each steering range and mode.
    QMap<int, VehicleCase> cases;
    // Cases naming a group the design lacks are dropped. When several cases name the same group,
    // insert replaces the earlier one, so the last is the one checked.
    for (const VehicleCase &c : profile.cases)
        if (c.group >= 0 && c.group < design.groups.size())
            cases.insert(c.group, c);
    using Key = std::tuple<int, int, int>;
    QMap<Key, QVector<int>> byChannel;
    for (int g : cases.keys()) {
        const AreaGroup &group = design.groups[g];
        // The key comes from the words stored in the design's group, not from the profile, so the
        // speed comparison describes the design as it stands.
        byChannel[Key(group.steerMinDegree, group.steerMaxDegree, group.operationMode)] << g;
    }
    QMap<int, QVector<VehicleFinding>> speedFindings;
    for (QVector<int> groups : byChannel) {
        // The group index as last criterion gives groups with equal speed ranges a fixed order,
        // and so repeatable findings.
        std::sort(groups.begin(), groups.end(), [&](int a, int b) {
            const AreaGroup &x = design.groups[a], &y = design.groups[b];
            return std::tie(x.speedMin, x.speedMax, a) < std::tie(y.speedMin, y.speedMax, b);
        });
        // Sweeps upwards through the sorted ranges. reached is the highest speed covered so far
        // and below is the group that covers it. With 0-100, 100-200 and 250-300, the second range
        // only touches the first and gives nothing, and the third gives a gap from 200 to 250.
        int below = groups.first();
        long long reached = design.groups[below].speedMax;
        for (int i = 1; i < groups.size(); ++i) {
            const AreaGroup &group = design.groups[groups[i]];
            VehicleFinding f;
            f.group = groups[i];
            f.otherGroup = below;
            if (group.speedMin > reached) {
                f.kind = VehicleFindingKind::SpeedGap;
                f.from = reached;
                f.to = group.speedMin;
                speedFindings[f.group] << f;
            } else if (group.speedMin < reached) {
                f.kind = VehicleFindingKind::SpeedOverlap;
                f.from = group.speedMin;
                // The overlap ends where the shorter range ends: 50-100 after 0-300 overlaps from
                // 50 to 100, not to 300.
                f.to = std::min<long long>(reached, group.speedMax);
                speedFindings[f.group] << f;
            }
            // A range nested in an earlier one must not lower reached, or the next group would be
            // reported with a gap that the wider range covers. On a tie the later group becomes
            // the one below.
            if (group.speedMax >= reached) {
                reached = group.speedMax;
                below = groups[i];
            }
        }
    }

    // Checked once for all groups; the loop picks out each group's problems at its end. Both walks
    // stop at AreaModel::GroupCount.
    const QVector<WireProblem> wire = checkWireLimits(design.groups);
    for (int g = 0; g < design.groups.size() && g < AreaModel::GroupCount; ++g) {
        const AreaGroup &group = design.groups[g];
        const GroupOutlines outlines = groupOutlines(group, extent, extent);
        Area areas[3];
        for (int k = 0; k < 3; ++k)
            areas[k] = areaOf(outlines.outputs[k]);

        // Only groups that a case names are held against the vehicle; the range and wire checks
        // further down run for every group.
        if (cases.contains(g)) {
            const VehicleCase c = cases.value(g);
            // The case is written into a copy of the group and the five case words are compared,
            // so this check follows whatever writeCaseChannel makes of the case and the speed
            // unit.
            AreaGroup expected = group;
            writeCaseChannel(expected, c, profile.speedUnit);
            if (expected.steerMinDegree != group.steerMinDegree || expected.steerMaxDegree != group.steerMaxDegree
                || expected.speedMin != group.speedMin || expected.speedMax != group.speedMax
                || expected.operationMode != group.operationMode) {
                VehicleFinding f;
                f.kind = VehicleFindingKind::CaseChannel;
                f.group = g;
                f.detail = caseChannelText(expected);
                add(f);
            }
            for (const VehicleFinding &f : speedFindings.value(g))
                add(f);
            VehicleFinding f;
            f.group = g;
            f.output = 0;
            if (!areas[0].valid) {
                f.kind = VehicleFindingKind::NoArea;
                add(f);
            } else {
                f.kind = VehicleFindingKind::Shortfall;
                // farthestOutside fills the point, distance and direction and returns true only
                // when something lies out, so the finding is added only then.
                if (farthestOutside(regionOutlinePoints(requiredRegion(profile, c, 0), SampleSpacingMm), areas[0], &f))
                    add(f);
            }
            // Out 2 and Out 3 against their own regions: an area cut at the model's range says by
            // how much it falls short.
            for (int k = 1; k < 3; ++k) {
                VehicleFinding w;
                w.kind = VehicleFindingKind::Shortfall;
                w.group = g;
                w.output = k;
                if (areas[k].valid
                    && farthestOutside(regionOutlinePoints(requiredRegion(profile, c, k), SampleSpacingMm), areas[k], &w))
                    add(w);
            }
            // Compares neighbours: Out 1 with Out 2, then Out 2 with Out 3. An inner area that is
            // missing has nothing to contain and is skipped.
            for (int k = 0; k < 2; ++k) {
                if (!areas[k].valid)
                    continue;
                VehicleFinding n;
                n.kind = VehicleFindingKind::NotInside;
                n.group = g;
                n.output = k;
                if (!areas[k + 1].valid) {
                    // value() returns a default point where an index is missing. The infinite
                    // distance marks an outer area that does not exist, and vehicleFindingText
                    // tests for it to choose another sentence.
                    n.at = areas[k].outline.value(0).value(0);
                    n.mm = std::numeric_limits<double>::infinity();
                    add(n);
                } else if (farthestOutside(areas[k].outlinePoints(), areas[k + 1], &n)) {
                    add(n);
                }
            }
        }
        // The distance from the scanner at the origin is greatest at an end of a straight edge, so
        // the vertices suffice and no sampling is needed. With a clamp of 5000, a vertex at (4000,
        // 3100) lies 5060.6 mm away and is reported as 60.6 mm beyond.
        for (int k = 0; k < 3; ++k) {
            double farthest = 0;
            QPointF at;
            for (const QPolygonF &poly : areas[k].outline) {
                for (const QPointF &p : poly) {
                    const double r = std::hypot(p.x(), p.y());
                    if (r > farthest) {
                        farthest = r;
                        at = p;
                    }
                }
            }
            if (areas[k].valid && farthest > info.scanClamp + ToleranceMm) {
                VehicleFinding f;
                f.kind = VehicleFindingKind::BeyondRange;
                f.group = g;
                f.output = k;
                f.mm = farthest - info.scanClamp;
                f.at = at;
                f.directionDeg = directionOf(at);
                add(f);
            }
        }
        for (const WireProblem &p : wire) {
            if (p.group != g)
                continue;
            VehicleFinding f;
            f.kind = VehicleFindingKind::Wire;
            f.group = g;
            f.output = p.output;
            f.detail = wireProblemText(p);
            add(f);
        }
    }
    // Findings with output -1 sort ahead of those for Out 1 to Out 3. The stable sort keeps the
    // order of discovery among findings of the same group and output, such as a case channel
    // mismatch before a speed gap.
    std::stable_sort(findings.begin(), findings.end(), [](const VehicleFinding &a, const VehicleFinding &b) {
        return std::tie(a.group, a.output) < std::tie(b.group, b.output);
    });
    return findings;
}

QString vehicleFindingText(const VehicleFinding &f)
{
    const QString where = f.output < 0 ? VehicleCheck::tr("Group %1").arg(f.group)
                                       : VehicleCheck::tr("Group %1, %2").arg(f.group).arg(outName(f.output));
    const QString direction = QString::number(f.directionDeg, 'f', 0);
    switch (f.kind) {
    case VehicleFindingKind::NoArea:
        return VehicleCheck::tr("%1: has no area, but a case of the vehicle selects this group").arg(where);
    case VehicleFindingKind::Shortfall:
        if (f.output > 0)
            return VehicleCheck::tr("%1: falls short of the stopping distance and its lead time by %2 mm at %3° (%4, %5)")
                .arg(where, mmText(f.mm), direction, mmText(f.at.x()), mmText(f.at.y()));
        return VehicleCheck::tr("%1: falls short of the stopping distance by %2 mm at %3° (%4, %5)")
            .arg(where, mmText(f.mm), direction, mmText(f.at.x()), mmText(f.at.y()));
    case VehicleFindingKind::NotInside:
        // Must come before the general sentence, which would print the infinite marker as a
        // distance.
        if (std::isinf(f.mm))
            return VehicleCheck::tr("%1: is not inside %2, which has no area").arg(where, outName(f.output + 1));
        return VehicleCheck::tr("%1: reaches %2 mm out of %3 at %4° (%5, %6)")
            .arg(where, mmText(f.mm), outName(f.output + 1), direction, mmText(f.at.x()), mmText(f.at.y()));
    case VehicleFindingKind::CaseChannel:
        return VehicleCheck::tr("%1: the case channel is not the vehicle's case (%2)").arg(where, f.detail);
    case VehicleFindingKind::SpeedGap:
        return VehicleCheck::tr("%1: no case covers the speeds %2 to %3 between group %4 and this one")
            .arg(where).arg(f.from).arg(f.to).arg(f.otherGroup);
    case VehicleFindingKind::SpeedOverlap:
        return VehicleCheck::tr("%1: the speeds %2 to %3 are also group %4's").arg(where).arg(f.from).arg(f.to).arg(f.otherGroup);
    case VehicleFindingKind::BeyondRange:
        return VehicleCheck::tr("%1: reaches %2 mm beyond the model's range at %3° (%4, %5)")
            .arg(where, mmText(f.mm), direction, mmText(f.at.x()), mmText(f.at.y()));
    // The detail is already a full sentence that names its group, so where is not put in front.
    case VehicleFindingKind::Wire:
        return f.detail;
    }
    return where;
}

} // namespace fieldsmith
