// The design's history across whole replacements: a group's Undo never reaches past one, one Undo
// of it brings back the whole design before it, one Redo the whole replacement, and the design
// shown is at every step one that was really there. The expected designs are built here by hand,
// not taken from the history.
#include "design_history.h"
#include "group_history.h"
#include "test_main.h"

using namespace fieldsmith;

namespace {

// A design whose every group says where it came from: group g of design `tag` has `tag` as its
// On Delay and g as its hysteresis, and one Out 1 vertex (tag, g).
Design tagged(int tag, int canId = 1)
{
    Design d;
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        d.groups[g].openDelay = tag;
        d.groups[g].hysteresis = g;
        d.groups[g].out1Points = {QPoint(tag, g)};
    }
    d.parameters.CANIDAddress = canId;
    return d;
}

// The window's records and its Undo / Redo, as the window joins the two roads.
struct Window {
    AreaModel model;
    SensorParameters parameters;
    DesignHistory history;

    Window() { history.reset(DesignOrigin{DesignOrigin::Kind::None, QString(), QTime(), current()}); }

    Design current() const { return designOf(model, parameters, 0); }
    void show(const Design &design)
    {
        model.groups = design.groups;
        parameters = design.parameters;
    }
    void replace(const Design &design, DesignOrigin::Kind kind = DesignOrigin::Kind::File, const QString &name = {})
    {
        const Design before = current();
        show(design);
        history.replaced(model, before, current(), DesignOrigin{kind, name, QTime(), current()});
    }
    // Changes the On Delay of `group` as an edit of the editors does: the value, then the snapshot.
    void edit(int group, int openDelay)
    {
        model.currentGroup = group;
        model.groups[group].openDelay = openDelay;
        saveUndoSnapshot(model, group);
    }
    void undo(int group)
    {
        model.currentGroup = group;
        if (history.canUndoReplacement(model))
            show(history.undoReplacement(model, current()));
        else
            undoCurrentGroup(model);
    }
    void redo(int group)
    {
        model.currentGroup = group;
        if (history.canRedoReplacement(model))
            show(history.redoReplacement(model, current()));
        else
            redoCurrentGroup(model);
    }
};

Design withOpenDelay(Design d, int group, int openDelay)
{
    d.groups[group].openDelay = openDelay;
    return d;
}

} // namespace

class TestDesignHistory : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoWalkWholeDesigns();
    void groupUndoStopsAtAReplacement();
    void parametersComeBackWithTheDesign();
    void aNewEditEndsTheRedo();
    void anUnchangedDesignIsNoStep();
    void originFollowsTheStretch();
    void savingAFileUpdatesItsOtherStretches();
    void oldReplacementsAreForgotten();
    void aFilesDamageGoesWithItsDesign();
};

// Open base, edit group 3 twice, open other, edit group 5: Undo and Redo from group 3 walk through
// designs that each were on screen, never a mix of two.
void TestDesignHistory::undoAndRedoWalkWholeDesigns()
{
    Window w;
    const Design start = w.current();
    const Design base = tagged(1);
    const Design other = tagged(2);
    w.replace(base);
    w.edit(3, 7);
    w.edit(3, 8);
    w.replace(other);
    w.edit(5, 9);

    const Design otherEdited = withOpenDelay(other, 5, 9);
    const Design baseEdited2 = withOpenDelay(base, 3, 8);
    const Design baseEdited1 = withOpenDelay(base, 3, 7);
    QCOMPARE(w.current(), otherEdited);

    // Group 3 has no step of its own since "other" came: its Undo is the replacement's.
    const QList<Design> back{baseEdited2, baseEdited1, base, start, start};
    for (const Design &expected : back) {
        w.undo(3);
        QCOMPARE(w.current(), expected);
    }
    const QList<Design> forward{base, baseEdited1, baseEdited2, otherEdited, otherEdited};
    for (const Design &expected : forward) {
        w.redo(3);
        QCOMPARE(w.current(), expected);
    }
    // Group 5's own step first, then the replacement.
    w.undo(5);
    QCOMPARE(w.current(), other);
    w.undo(5);
    QCOMPARE(w.current(), baseEdited2);
}

// Twenty Undos of a group after a read from the sensor: the first brings back the whole design
// before the read, the others walk that design's own steps of the group and stop at its start.
void TestDesignHistory::groupUndoStopsAtAReplacement()
{
    Window w;
    const Design mine = tagged(1);
    w.replace(mine);
    w.edit(0, 4);
    w.replace(tagged(6), DesignOrigin::Kind::Sensor, QStringLiteral("tcp://127.0.0.1:8080"));
    QCOMPARE(w.model.undoHistory[0].size(), 1);
    QVERIFY(!undoCurrentGroup(w.model));  // the group alone cannot reach past the read
    QCOMPARE(w.current(), tagged(6));

    w.undo(0);
    QCOMPARE(w.current(), withOpenDelay(mine, 0, 4));
    w.undo(0);
    QCOMPARE(w.current(), mine);
    for (int i = 0; i < 18; ++i) {
        w.undo(0);
        QVERIFY(w.current() == mine || w.current() == Design());
    }
    // The start of it all: the empty design of the window, and nothing to undo beyond.
    QCOMPARE(w.current(), Design());
    QCOMPARE(w.history.replacementsToUndo(), 0);
}

// The parameters are part of the whole design: an Undo of the replacement brings back the ones
// before it, the Redo the replacement's.
void TestDesignHistory::parametersComeBackWithTheDesign()
{
    Window w;
    w.replace(tagged(1, 11));
    w.parameters.CANIDAddress = 12;  // the dock's own edit, no group step
    w.replace(tagged(2, 22));
    w.undo(0);
    QCOMPARE(w.parameters.CANIDAddress, 12);
    QCOMPARE(w.current().groups, tagged(1).groups);
    w.redo(0);
    QCOMPARE(w.current(), tagged(2, 22));
}

// After an Undo of a replacement, a new edit is the newest step: the replacement cannot be redone
// over it, and a second Undo of the earlier replacement still works.
void TestDesignHistory::aNewEditEndsTheRedo()
{
    Window w;
    w.replace(tagged(1));
    w.replace(tagged(2));
    w.undo(4);
    QVERIFY(w.history.canRedoReplacement(w.model));
    w.edit(4, 30);
    QVERIFY(!w.history.canRedoReplacement(w.model));
    w.redo(9);
    QCOMPARE(w.current(), withOpenDelay(tagged(1), 4, 30));
    // The edit's own Undo, then the replacement of tagged(1) over the start.
    w.undo(4);
    QCOMPARE(w.current(), tagged(1));
    w.undo(4);
    QCOMPARE(w.current(), Design());
    w.redo(4);
    QCOMPARE(w.current(), tagged(1));
    // The redo branch of tagged(2) went with the edit; the edit itself is the group's Redo.
    w.redo(4);
    QCOMPARE(w.current(), withOpenDelay(tagged(1), 4, 30));
    QVERIFY(!w.history.canRedoReplacement(w.model));
}

void TestDesignHistory::anUnchangedDesignIsNoStep()
{
    Window w;
    w.replace(tagged(1));
    w.edit(2, 5);
    const Design now = w.current();
    QVERIFY(!w.history.replaced(w.model, now, now,
                                DesignOrigin{DesignOrigin::Kind::File, QStringLiteral("same.RQ05"), QTime(), now}));
    QCOMPARE(w.history.replacementsToUndo(), 1);
    QCOMPARE(w.history.origin().name, QStringLiteral("same.RQ05"));
    // The group keeps its own step.
    w.undo(2);
    QCOMPARE(w.current(), tagged(1));
}

// Each stretch keeps the origin it compares with: back before the Open of "other", the design is
// base's again and so is the answer to "unsaved?".
void TestDesignHistory::originFollowsTheStretch()
{
    Window w;
    QVERIFY(!w.history.unsaved(w.current()));
    w.replace(tagged(1), DesignOrigin::Kind::File, QStringLiteral("base.RQ05"));
    QVERIFY(!w.history.unsaved(w.current()));
    w.replace(tagged(2), DesignOrigin::Kind::File, QStringLiteral("other.RQ05"));
    w.undo(0);
    QCOMPARE(w.history.origin().name, QStringLiteral("base.RQ05"));
    QVERIFY(!w.history.unsaved(w.current()));
    w.edit(0, 40);
    QVERIFY(w.history.unsaved(w.current()));
    w.undo(0);
    QVERIFY(!w.history.unsaved(w.current()));
    w.undo(0);
    QCOMPARE(w.history.origin().kind, DesignOrigin::Kind::None);
    QVERIFY(!w.history.unsaved(w.current()));
}

// Saving "other" over base.RQ05: once back in base's stretch, the design differs from what the
// file now holds, and the answer says so.
void TestDesignHistory::savingAFileUpdatesItsOtherStretches()
{
    Window w;
    w.replace(tagged(1), DesignOrigin::Kind::File, QStringLiteral("base.RQ05"));
    w.replace(tagged(2), DesignOrigin::Kind::File, QStringLiteral("other.RQ05"));
    w.history.saved(QStringLiteral("base.RQ05"), w.current());
    QVERIFY(!w.history.unsaved(w.current()));
    w.undo(0);
    QCOMPARE(w.current(), tagged(1));
    QCOMPARE(w.history.origin().name, QStringLiteral("base.RQ05"));
    QVERIFY(w.history.unsaved(w.current()));
}

void TestDesignHistory::oldReplacementsAreForgotten()
{
    Window w;
    for (int tag = 1; tag <= DesignHistory::ReplacementLimit + 5; ++tag)
        w.replace(tagged(tag));
    QCOMPARE(w.history.replacementsToUndo(), int(DesignHistory::ReplacementLimit));
    for (int i = 0; i < DesignHistory::ReplacementLimit + 5; ++i)
        w.undo(0);
    // The oldest one kept is the design that the sixth replacement replaced.
    QCOMPARE(w.current(), tagged(5));
}

// What the reader forgave in a file belongs to the design read from it: gone while another design
// is on show, back with an Undo to it, gone for good once that design is saved.
void TestDesignHistory::aFilesDamageGoesWithItsDesign()
{
    Window w;
    ProjectReadReport damage;
    damage.add({ProjectFileIssue::MissingEndMarker, 40, QStringLiteral("Out1CoordEnd")});
    QVERIFY(damage.damaged());
    w.replace(tagged(1), DesignOrigin::Kind::File, QStringLiteral("damaged.RQ05"));
    w.history.noteDamage(damage);
    w.replace(tagged(2), DesignOrigin::Kind::File, QStringLiteral("sound.RQ05"));
    QVERIFY(!w.history.origin().damage.damaged());
    w.undo(0);
    QCOMPARE(w.history.origin().name, QStringLiteral("damaged.RQ05"));
    QVERIFY(w.history.origin().damage.damaged());
    w.history.saved(QStringLiteral("mended.RQ05"), w.current());
    QVERIFY(!w.history.origin().damage.damaged());
}

FIELDSMITH_TEST_MAIN(TestDesignHistory)
#include "tst_design_history.moc"
