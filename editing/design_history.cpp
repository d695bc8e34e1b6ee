/*
 * Keeps whole-design replacements as two lists of stretches, past_ and future_, around the stretch
 * in view, whose group histories live in the AreaModel itself. replaced() closes the stretch in
 * view into past_; undoReplacement() and redoReplacement() move it to the opposite list with
 * leave() and load its neighbour with enter(). The nearest neighbours are the last entry of past_
 * and the first of future_. Redo depends on enteredHistories_, the copy of the group histories
 * that enter() takes.
 */
#include "design_history.h"

namespace fieldsmith {

void DesignHistory::reset(const DesignOrigin &origin)
{
    past_.clear();
    future_.clear();
    enteredHistories_.clear();
    origin_ = origin;
}

void DesignHistory::saved(const QString &fileName, const Design &design)
{
    origin_.kind = DesignOrigin::Kind::File;
    origin_.name = fileName;
    origin_.readAt = QTime();
    origin_.design = design;
    origin_.damage = ProjectReadReport();
    // An Undo or Redo makes a stretch's origin current again, and unsaved() would then compare
    // with content the file no longer has.
    for (QList<Stretch> *stretches : {&past_, &future_})
        for (Stretch &stretch : *stretches)
            if (stretch.origin.kind == DesignOrigin::Kind::File && stretch.origin.name == fileName) {
                stretch.origin.design = design;
                stretch.origin.damage = ProjectReadReport();
            }
}

DesignHistory::Stretch DesignHistory::leave(const AreaModel &model, const Design &current) const
{
    return Stretch{model.undoPosition, model.undoHistory, current, origin_};
}

Design DesignHistory::enter(AreaModel &model, Stretch stretch)
{
    model.undoPosition = stretch.positions;
    model.undoHistory = stretch.histories;
    origin_ = stretch.origin;
    enteredHistories_ = model.undoHistory;
    return stretch.design;
}

bool DesignHistory::replaced(AreaModel &model, const Design &before, const Design &after, const DesignOrigin &origin)
{
    if (before == after) {
        origin_ = origin;
        return false;
    }
    Stretch closed = leave(model, before);
    // The replacement is the newest step of every group: what a group had undone is gone.
    for (int g = 0; g < closed.histories.size() && g < closed.positions.size(); ++g) {
        // A group at position 1 of four entries keeps entries 0 and 1; position -1 gives keep 0
        // and leaves its history alone.
        QList<AreaGroup> &history = closed.histories[g];
        const int keep = closed.positions[g] + 1;
        if (keep > 0 && keep < history.size())
            history.erase(history.begin() + keep, history.end());
    }
    past_.append(std::move(closed));
    while (past_.size() > ReplacementLimit)
        past_.removeFirst();
    future_.clear();
    enteredHistories_.clear();

    // The groups already hold `after`, so it becomes entry 0 of each history. Position 0 also lets
    // canUndoReplacement() answer true at once.
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        model.undoHistory[g] = {model.groups[g]};
        model.undoPosition[g] = 0;
    }
    origin_ = origin;
    return true;
}

bool DesignHistory::canUndoReplacement(const AreaModel &model) const
{
    if (past_.isEmpty())
        return false;
    const int g = qBound(0, int(model.currentGroup), AreaModel::GroupCount - 1);
    return model.undoPosition[g] <= 0;
}

bool DesignHistory::futureValid(const AreaModel &model) const
{
    // Positions are not compared: stepping a group back and forth leaves its history equal, so
    // Redo of the replacement stays possible.
    return !future_.isEmpty() && model.undoHistory == enteredHistories_;
}

bool DesignHistory::canRedoReplacement(const AreaModel &model) const
{
    if (!futureValid(model))
        return false;
    const int g = qBound(0, int(model.currentGroup), AreaModel::GroupCount - 1);
    return model.undoPosition[g] >= model.undoHistory[g].size() - 1;
}

Design DesignHistory::undoReplacement(AreaModel &model, const Design &current)
{
    if (!futureValid(model))
        future_.clear();
    // leave() has to come first, because enter() overwrites the model's histories and origin_.
    future_.prepend(leave(model, current));
    return enter(model, past_.takeLast());
}

Design DesignHistory::redoReplacement(AreaModel &model, const Design &current)
{
    past_.append(leave(model, current));
    return enter(model, future_.takeFirst());
}

} // namespace fieldsmith
