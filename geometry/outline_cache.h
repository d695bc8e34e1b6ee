#pragma once

// The current group's three outlines as the region items draw them, recomputed only when it changed.

#include "area_geometry.h"
#include "area_model.h"

namespace fieldsmith {

// Shared by the three region items: whichever paints first brings the outlines up to date, so one
// render shows the right chain whatever the paint order. Keeps the sources of its last computation,
// so an output that draws nothing leaves the next one deriving from the outline it had before.
class OutlineCache {
public:
    // The model is not owned and must outlive the cache.
    OutlineCache(const AreaModel *model, double sceneWidth, double sceneHeight);

    // The device type's drawing extent in millimetres.
    void setSceneSize(double width, double height);

    // The outlines of the model's current group (clamped to 0..63), recomputed when that group's
    // content, the current group or the extent differ from the last computation.
    const GroupOutlines &outlines();

    // How many times the outlines were computed: lets tests see that an unchanged model costs nothing.
    int computations() const { return computations_; }

private:
    const AreaModel *model_;
    double width_;
    double height_;
    bool valid_ = false;
    AreaGroup group_;
    double computedWidth_ = 0;
    double computedHeight_ = 0;
    ChainSources carried_;
    GroupOutlines outlines_;
    int computations_ = 0;
};

} // namespace fieldsmith
