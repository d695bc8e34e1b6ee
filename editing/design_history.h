#pragma once

#include "area_model.h"
#include "design.h"
#include "project_file.h"

#include <QList>
#include <QString>
#include <QTime>
#include <QVector>

#include <utility>

namespace fieldsmith {

// What the design in the window is compared with to answer "is there unsaved work?": the design
// as it was last opened, saved, created or read, and where that was.
struct DesignOrigin {
    enum class Kind {
        None,    // created in the window (at start or File > New): no file
        File,    // opened from or saved to `name`
        Sensor,  // read from the sensor at `name` at `readAt`
    };
    DesignOrigin() = default;
    DesignOrigin(Kind kind, QString name, QTime readAt, Design design)
        : kind(kind)
        , name(std::move(name))
        , readAt(readAt)
        , design(std::move(design))
    {
    }

    Kind kind = Kind::None;
    QString name;
    QTime readAt;
    Design design;
    // What the reader had to forgive in the file; nothing for any other origin.
    ProjectReadReport damage;
};

// The design's history across whole replacements (New, Open, a read from the sensor, a generated
// design). Between two replacements each group keeps its own undo history in the AreaModel; a
// replacement closes that stretch and opens a new one in which every group starts from what it
// holds. A group's Undo thus stops at the replacement, and one Undo of the replacement brings back
// the whole design before it, with that stretch's group histories and origin. Nothing here shows
// anything: the caller puts the design it is handed into the window.
class DesignHistory {
public:
    // Whole replacements kept for Undo; older ones are forgotten.
    static constexpr int ReplacementLimit = 20;

    const DesignOrigin &origin() const { return origin_; }
    bool unsaved(const Design &current) const { return current != origin_.design; }
    // The design in view starts as `origin` holds it, with no history of replacements.
    void reset(const DesignOrigin &origin);
    // `design` was written to `fileName`: it is the origin now, and a sound one. Another stretch
    // that came from the same file compares with what the file now holds.
    void saved(const QString &fileName, const Design &design);
    // The file the design came from was damaged so: the stretch keeps it for as long as it lasts.
    void noteDamage(const ProjectReadReport &damage) { origin_.damage = damage; }

    // The window's design `before` was replaced by `after`, which the model's groups already hold
    // and which compares with `origin` from now on. Returns false, recording no step, when the
    // design did not change; the origin is taken in any case.
    bool replaced(AreaModel &model, const Design &before, const Design &after, const DesignOrigin &origin);

    // Whether the next Undo / Redo of the current group is that of a whole replacement: the group
    // has no step of its own left in that direction and a replacement lies there.
    bool canUndoReplacement(const AreaModel &model) const;
    bool canRedoReplacement(const AreaModel &model) const;
    // Leaves the stretch in view as it stands (`current`) and enters the one before / after it:
    // the model's group histories become that stretch's, and the design it showed is returned for
    // the caller to show. Call only when the matching can...() is true.
    Design undoReplacement(AreaModel &model, const Design &current);
    Design redoReplacement(AreaModel &model, const Design &current);

    int replacementsToUndo() const { return past_.size(); }
    int replacementsToRedo() const { return future_.size(); }

private:
    struct Stretch {
        QVector<int32_t> positions;
        QList<QList<AreaGroup>> histories;
        Design design;
        DesignOrigin origin;
    };

    Stretch leave(const AreaModel &model, const Design &current) const;
    Design enter(AreaModel &model, Stretch stretch);
    // Redo is void once the stretch entered by an Undo has taken a step of its own.
    bool futureValid(const AreaModel &model) const;

    QList<Stretch> past_;
    QList<Stretch> future_;
    // The group histories as an Undo or Redo of a replacement left them.
    QList<QList<AreaGroup>> enteredHistories_;
    DesignOrigin origin_;
};

} // namespace fieldsmith
