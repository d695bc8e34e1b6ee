#pragma once

#include "area_model.h"

namespace fieldsmith {

// The group operations of the area list, on the model alone. Each first brings a stray
// `currentGroup` back to 63.

// Appends a snapshot of group `group` to its history (dropping the redo tail and, beyond
// AreaModel::UndoLimit snapshots, the oldest) and marks the design modified.
void saveUndoSnapshot(AreaModel &model, int group);

// Group `group` was replaced from outside the editors (a read from the sensor) and held `before`
// until then: its history gets `before` (unless that is already its current entry) and then the
// new state, so one undo brings `before` back. An unchanged group gets nothing. Marks the design
// modified, as every snapshot does.
void recordReplacement(AreaModel &model, int group, const AreaGroup &before);

// Steps the current group back / forward in its history. Both mark the design modified;
// they return whether the group was replaced.
bool undoCurrentGroup(AreaModel &model);
bool redoCurrentGroup(AreaModel &model);

void copyCurrentGroup(AreaModel &model);
// One undo step each for every group they change: undo brings back what the group held before.
void cutCurrentGroup(AreaModel &model);
void pasteIntoCurrentGroup(AreaModel &model);
void deleteCurrentGroup(AreaModel &model);
void deleteAllGroups(AreaModel &model);

} // namespace fieldsmith
