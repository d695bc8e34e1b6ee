#include "outline_cache.h"

#include <algorithm>

namespace fieldsmith {

OutlineCache::OutlineCache(const AreaModel *model, double sceneWidth, double sceneHeight)
    : model_(model)
    , width_(sceneWidth)
    , height_(sceneHeight)
{
}

void OutlineCache::setSceneSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

const GroupOutlines &OutlineCache::outlines()
{
    const AreaGroup &group = model_->groups[std::clamp(model_->currentGroup, 0, AreaModel::GroupCount - 1)];
    // Comparing is cheap while the vertex lists are still shared with the copy kept here.
    if (valid_ && group == group_ && width_ == computedWidth_ && height_ == computedHeight_)
        return outlines_;
    group_ = group;
    computedWidth_ = width_;
    computedHeight_ = height_;
    outlines_ = groupOutlines(group_, width_, height_, &carried_);
    valid_ = true;
    ++computations_;
    return outlines_;
}

} // namespace fieldsmith
