/*
 * Decides which of a group's three outputs a measured revolution switches on. The constructor
 * flattens the outlines into edges; outputs() then gets one ray per step and output from raysFor
 * and tests each distance against it with insideRay. Rays depend on the angles and not on the
 * distances, so they are cached by segment layout. The const methods fill that cache, so threads
 * sharing an evaluator would need a lock.
 */
#include "output_evaluation.h"

#include "area_geometry.h"
#include "area_model.h"
#include "device_type.h"

#include <algorithm>
#include <cmath>

namespace fieldsmith {

namespace {
// Layouts kept at once: a recording switches between a handful (stream packets, polled scans).
constexpr int kLayoutLimit = 64;
} // namespace

OutputEvaluator::OutputEvaluator(const AreaGroup &group, int deviceType)
    : clamp_(deviceTypeInfo(deviceType).scanClamp)
{
    const double extent = deviceTypeInfo(deviceType).extentMm;
    const GroupOutlines outlines = groupOutlines(group, extent, extent);
    for (int k = 0; k < 3; ++k) {
        const OutputOutline &o = outlines.outputs[k];
        Area &a = areas_[k];
        // A dependent shape cut from an empty source is valid but encloses nothing; such an output
        // is left out of the evaluation.
        a.valid = o.valid && !o.area.isEmpty();
        a.winding = o.area.fillRule() == Qt::WindingFill;
        if (!a.valid)
            continue;
        for (const QPolygonF &polygon : o.area.toSubpathPolygons()) {
            const int n = polygon.size();
            for (int i = 0; i < n; ++i) {
                // Every subpath counts as closed, as the fill does.
                const QPointF p = polygon[i], q = polygon[(i + 1) % n];
                if (p != q)
                    a.edges.append({p.x(), p.y(), q.x(), q.y()});
            }
        }
    }
}

// Finds where a ray from the sensor crosses the output's edges, nearest first. For the ray (1, 0)
// and the edge (2, -1) to (2, 1), the denominator is 2, t = 2 and s = 0.5: a crossing at distance
// 2, counted +1.
OutputEvaluator::Ray OutputEvaluator::castRay(int output, float radians) const
{
    const double ux = std::cos(static_cast<double>(radians)), uy = std::sin(static_cast<double>(radians));
    QVector<std::pair<double, int>> crossings;
    for (const Edge &e : areas_[output].edges) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        const double denominator = ux * dy - uy * dx;
        if (denominator == 0)
            continue;  // parallel to the ray
        // Origin + t u = e1 + s (e2 - e1); the edge owns its first end and not its last, so a ray
        // through a vertex crosses once.
        const double t = (e.x1 * dy - e.y1 * dx) / denominator;
        const double s = (e.x1 * uy - e.y1 * ux) / denominator;
        // Edges that meet at the sensor give t = 0 and drop out, so inside a pie slice only the
        // outer border counts.
        if (s < 0 || s >= 1 || t <= 0)
            continue;
        crossings.append({t, denominator > 0 ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end());
    Ray ray;
    ray.at.resize(crossings.size());
    ray.beyond.resize(crossings.size());
    // Summed from the outside in, so beyond[i] covers crossing i and those farther out. An area
    // from 1000 to 3000 along the ray has signs -1 and +1, giving beyond = {0, 1}.
    int sum = 0;
    for (int i = crossings.size() - 1; i >= 0; --i) {
        sum += crossings[i].second;
        ray.at[i] = crossings[i].first;
        ray.beyond[i] = sum;
    }
    return ray;
}

bool OutputEvaluator::insideRay(int output, const Ray &ray, double distance) const
{
    // The winding number of the point: the crossings on its way out to infinity.
    const auto it = std::upper_bound(ray.at.cbegin(), ray.at.cend(), distance);
    // With crossings at 1000 and 3000, a distance of 2000 finds index 1 and winding 1, inside; 500
    // finds index 0 and winding 0, outside. A distance of exactly 3000 is past the last crossing
    // and counts as outside.
    if (it == ray.at.cend())
        return false;
    const int winding = ray.beyond[static_cast<int>(it - ray.at.cbegin())];
    return areas_[output].winding ? winding != 0 : (winding & 1) != 0;
}

bool OutputEvaluator::inside(int output, float radians, double distance) const
{
    if (output < 0 || output > 2 || !areas_[output].valid || distance <= 0)
        return false;
    return insideRay(output, castRay(output, radians), std::min<double>(distance, clamp_));
}

const OutputEvaluator::StepRays &OutputEvaluator::raysFor(const MeasuredRevolution &revolution,
                                                          const ScanSegment &segment) const
{
    // The uint16_t casts keep a negative angle from spilling into the neighbouring fields.
    // Whatever else sceneStepRadians comes to depend on must join the key, or segments would share
    // wrong rays.
    const quint64 key = (revolution.polled ? 1ull << 63 : 0) | (quint64(uint16_t(segment.startAngle)) << 32)
        | (quint64(uint16_t(segment.endAngle)) << 16) | quint64(uint16_t(segment.distance.size()));
    auto it = layouts_.constFind(key);
    if (it != layouts_.cend())
        return *it;
    // Clearing drops the rays handed out before, so a returned reference is good only until the
    // next call.
    if (layouts_.size() >= kLayoutLimit)
        layouts_.clear();
    StepRays rays(segment.distance.size());
    for (int i = 0; i < rays.size(); ++i) {
        const float radians = sceneStepRadians(revolution, segment, i);
        for (int k = 0; k < 3; ++k) {
            if (areas_[k].valid)
                rays[i][k] = castRay(k, radians);
        }
    }
    return *layouts_.insert(key, rays);
}

int OutputEvaluator::outputs(const MeasuredRevolution &revolution) const
{
    int wanted = 0;
    // Outputs that can switch on at all: with areas 1 and 3 valid this is 5, and the search stops
    // once bits reaches it. With no valid area it stops at once.
    for (int k = 0; k < 3; ++k)
        wanted |= areas_[k].valid ? 1 << k : 0;
    int bits = 0;
    for (const ScanSegment &segment : revolution.segments) {
        if (bits == wanted)
            break;
        // A packet that spans no angle is dropped by the link too.
        if (!revolution.polled && (segmentSpan(segment) <= 0 || segment.distance.isEmpty()))
            continue;
        const StepRays &rays = raysFor(revolution, segment);
        for (int i = 0; i < segment.distance.size() && bits != wanted; ++i) {
            const int d = segment.distance[i];
            // A distance of 0 must not reach insideRay, which would judge it as a point at the
            // sensor and could switch on an area starting there.
            if (d == 0)
                continue;
            // A reading past the clamp counts as lying at the clamp, so it still trips an area
            // that extends beyond it.
            const double distance = std::min(d, clamp_);
            for (int k = 0; k < 3; ++k) {
                if (!(bits & (1 << k)) && (wanted & (1 << k)) && insideRay(k, rays[i][k], distance))
                    bits |= 1 << k;
            }
        }
    }
    return bits;
}

} // namespace fieldsmith
