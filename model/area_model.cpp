/*
 * Gives an area group indexed access to its named fields, and sets up or empties the model that
 * holds 64 such groups. One table of member pointers fixes the numbering; value() reads it
 * directly, and shape(), the comparison and the project file code build on value(). Group and
 * output indexes are clamped here, while word indexes are not.
 */
#include "area_model.h"

namespace fieldsmith {

namespace {
// The position is the index used in project files: 0 to 8 are the group words, 9 to 11 the shape
// codes. Reordering the entries changes the file layout and breaks shape().
int32_t AreaGroup::*const kValues[AreaGroup::ValueCount] = {
    &AreaGroup::openDelay,      &AreaGroup::closeDelay,     &AreaGroup::hysteresis,
    &AreaGroup::detectionSize,  &AreaGroup::steerMinDegree, &AreaGroup::steerMaxDegree,
    &AreaGroup::speedMin,       &AreaGroup::speedMax,       &AreaGroup::operationMode,
    &AreaGroup::out1Shape,      &AreaGroup::out2Shape,      &AreaGroup::out3Shape,
};

int clampOutput(int output) { return output < 0 ? 0 : (output > 2 ? 2 : output); }
} // namespace

// The index is not checked; it must lie within 0 to ValueCount - 1.
int32_t &AreaGroup::value(int index) { return this->*kValues[index]; }
int32_t AreaGroup::value(int index) const { return this->*kValues[index]; }

int32_t &AreaGroup::shape(int output)
{
    return value(9 + clampOutput(output));
}

int32_t AreaGroup::shape(int output) const
{
    return value(9 + clampOutput(output));
}

QVector<QPoint> &AreaGroup::points(int output)
{
    switch (clampOutput(output)) {
    case 0: return out1Points;
    case 1: return out2Points;
    default: return out3Points;
    }
}

const QVector<QPoint> &AreaGroup::points(int output) const
{
    // The cast drops const only to share the switch; the other overload picks a list and changes
    // nothing.
    return const_cast<AreaGroup *>(this)->points(output);
}

bool AreaGroup::operator==(const AreaGroup &other) const
{
    for (int i = 0; i < ValueCount; ++i)
        if (value(i) != other.value(i))
            return false;
    return out1Points == other.out1Points && out2Points == other.out2Points
        && out3Points == other.out3Points;
}

AreaModel::AreaModel()
{
    for (int i = 0; i < GroupCount; ++i)
        groups.append(emptyGroup);
    // Each group starts at position 0 of a history holding one state, the empty group.
    undoPosition = QVector<int32_t>(GroupCount, 0);
    undoSeed.append(emptyGroup);
    for (int i = 0; i < GroupCount; ++i)
        undoHistory.append(undoSeed);
    clipboard = emptyGroup;
}

int32_t AreaModel::clampCurrentGroup()
{
    if (currentGroup > GroupCount - 1)
        currentGroup = GroupCount - 1;
    // Negative values are never written by the tool; guard the index anyway.
    if (currentGroup < 0)
        currentGroup = 0;
    return currentGroup;
}

void AreaModel::clearDesign()
{
    for (AreaGroup &g : groups) {
        g.out1Points.clear();
        g.out2Points.clear();
        g.out3Points.clear();
        g.openDelay = g.closeDelay = g.hysteresis = g.detectionSize = 0;
        g.out1Shape = g.out2Shape = g.out3Shape = 0;
    }
    modified = false;
}

} // namespace fieldsmith
