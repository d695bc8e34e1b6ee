/*
 * Carries out undo, redo, copy, cut, paste and delete on the model's groups, using a list of
 * snapshots and a position in it for each group. Undo and redo move the position and copy that
 * entry into the group; saveUndoSnapshot() drops what lies after the position and appends the
 * group as it stands. Cut, paste and delete change the group first, then pass its former content
 * to recordReplacement().
 */
#include "group_history.h"

namespace fieldsmith {

void saveUndoSnapshot(AreaModel &model, int group)
{
    if (group < 0 || group >= AreaModel::GroupCount)
        return;
    model.modified = true;
    QList<AreaGroup> &history = model.undoHistory[group];
    int32_t &position = model.undoPosition[group];
    // With four entries and position 1, entries 2 and 3 go and the new snapshot becomes entry 2.
    if (position < history.size() - 1)
        history.erase(history.begin() + position + 1, history.end());
    // Room is made before appending, so the list ends at UndoLimit entries at most. Removal shifts
    // the indexes, hence the position is set last.
    while (history.size() >= AreaModel::UndoLimit)
        history.removeFirst();
    history.append(model.groups[group]);
    position = history.size() - 1;
}

void recordReplacement(AreaModel &model, int group, const AreaGroup &before)
{
    // `before` must be a copy: a reference to the group itself would always compare equal and
    // nothing would be recorded.
    if (group < 0 || group >= AreaModel::GroupCount || model.groups[group] == before)
        return;
    const QList<AreaGroup> &history = model.undoHistory[group];
    const int position = model.undoPosition[group];
    // If the current entry is A but the group held P when it was emptied, P is appended and then
    // the empty group: the first undo gives P, the second A.
    if (position < 0 || position >= history.size() || history[position] != before) {
        // saveUndoSnapshot() reads the group from the model, so `before` is put there for a
        // moment.
        AreaGroup after = std::move(model.groups[group]);
        model.groups[group] = before;
        saveUndoSnapshot(model, group);
        model.groups[group] = std::move(after);
    }
    saveUndoSnapshot(model, group);
}

bool undoCurrentGroup(AreaModel &model)
{
    const int g = model.clampCurrentGroup();
    model.modified = true;
    const QList<AreaGroup> &history = model.undoHistory[g];
    int32_t &position = model.undoPosition[g];
    if (position < history.size() && position > 0) {
        --position;
        model.groups[g] = history[position];
        return true;
    }
    return false;
}

bool redoCurrentGroup(AreaModel &model)
{
    const int g = model.clampCurrentGroup();
    model.modified = true;
    const QList<AreaGroup> &history = model.undoHistory[g];
    int32_t &position = model.undoPosition[g];
    // Tried one ahead and taken back on failure: at position 2 of three entries it becomes 3,
    // finds no entry and returns to 2.
    ++position;
    if (position >= 0 && position < history.size()) {
        model.groups[g] = history[position];
        return true;
    }
    --position;
    return false;
}

void copyCurrentGroup(AreaModel &model)
{
    model.clipboard = model.currentGroupRef();
}

// Each of these is one undo step of the group it changes: what the group held before is
// recorded first when no snapshot holds it yet (an unrecorded paste), then the new state.
void cutCurrentGroup(AreaModel &model)
{
    model.modified = true;
    const int g = model.clampCurrentGroup();
    const AreaGroup before = model.groups[g];
    model.clipboard = before;
    model.groups[g] = model.emptyGroup;
    recordReplacement(model, g, before);
}

void pasteIntoCurrentGroup(AreaModel &model)
{
    model.modified = true;
    const int g = model.clampCurrentGroup();
    const AreaGroup before = model.groups[g];
    model.groups[g] = model.clipboard;
    // Pasting what the group already holds adds no step, though the design is marked modified.
    recordReplacement(model, g, before);
}

void deleteCurrentGroup(AreaModel &model)
{
    model.modified = true;
    const int g = model.clampCurrentGroup();
    const AreaGroup before = model.groups[g];
    model.groups[g] = model.emptyGroup;
    recordReplacement(model, g, before);
}

void deleteAllGroups(AreaModel &model)
{
    model.clampCurrentGroup();
    model.modified = true;
    // Each group gets its own step, so one undo restores the current group alone. Groups that were
    // already empty get none.
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        const AreaGroup before = model.groups[g];
        model.groups[g] = model.emptyGroup;
        recordReplacement(model, g, before);
    }
}

} // namespace fieldsmith
