#include "group_history.h"

namespace fieldsmith {

void saveUndoSnapshot(AreaModel &model, int group)
{
    if (group < 0 || group >= AreaModel::GroupCount)
        return;
    model.modified = true;
    QList<AreaGroup> &history = model.undoHistory[group];
    int32_t &position = model.undoPosition[group];
    if (position < history.size() - 1)
        history.erase(history.begin() + position + 1, history.end());
    while (history.size() >= AreaModel::UndoLimit)
        history.removeFirst();
    history.append(model.groups[group]);
    position = history.size() - 1;
}

void recordReplacement(AreaModel &model, int group, const AreaGroup &before)
{
    if (group < 0 || group >= AreaModel::GroupCount || model.groups[group] == before)
        return;
    const QList<AreaGroup> &history = model.undoHistory[group];
    const int position = model.undoPosition[group];
    if (position < 0 || position >= history.size() || history[position] != before) {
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

void cutCurrentGroup(AreaModel &model)
{
    model.modified = true;
    AreaGroup &g = model.currentGroupRef();
    model.clipboard = g;
    g = model.emptyGroup;
}

void pasteIntoCurrentGroup(AreaModel &model)
{
    model.modified = true;
    model.currentGroupRef() = model.clipboard;
}

void deleteCurrentGroup(AreaModel &model)
{
    model.modified = true;
    model.currentGroupRef() = model.emptyGroup;
}

void deleteAllGroups(AreaModel &model)
{
    model.clampCurrentGroup();
    model.modified = true;
    for (AreaGroup &g : model.groups)
        g = model.emptyGroup;
}

} // namespace fieldsmith
