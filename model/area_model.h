#pragma once

#include <QList>
#include <QPoint>
#include <QVector>

#include <cstdint>

namespace fieldsmith {

// Shape codes of an output area. Codes 3 to 5 derive their outline from the output before.
enum AreaShape : int32_t {
    Polygon = 0,
    Arc = 1,
    Rectangle = 2,
    Straight = 3,
    Fan = 4,
    Ratio = 5,
};

inline bool isDependentShape(int32_t shape) { return shape >= Straight && shape <= Ratio; }

// One area group: the three output areas, their area parameters and the case channel that selects the group.
struct AreaGroup {
    int32_t openDelay = 0;
    int32_t closeDelay = 0;
    int32_t hysteresis = 0;
    int32_t detectionSize = 0;
    int32_t steerMinDegree = 0;
    int32_t steerMaxDegree = 0;
    int32_t speedMin = 0;
    int32_t speedMax = 0;
    int32_t operationMode = 0;
    int32_t out1Shape = 0;
    int32_t out2Shape = 0;
    int32_t out3Shape = 0;
    QVector<QPoint> out1Points;
    QVector<QPoint> out2Points;
    QVector<QPoint> out3Points;

    static constexpr int ValueCount = 12;
    // The twelve integers in their stored order (project files, transfers).
    int32_t &value(int index);
    int32_t value(int index) const;
    // Output 0..2 -> its shape code / vertex list.
    int32_t &shape(int output);
    int32_t shape(int output) const;
    QVector<QPoint> &points(int output);
    const QVector<QPoint> &points(int output) const;

    bool operator==(const AreaGroup &other) const;
    bool operator!=(const AreaGroup &other) const { return !(*this == other); }
};

// The design being edited (64 groups) and the editing state every area editor shares.
struct AreaModel {
    static constexpr int GroupCount = 64;
    static constexpr int UndoLimit = 100;

    double sceneWidth = 0;
    double sceneHeight = 0;
    bool modified = false;
    int32_t currentGroup = 0;
    int32_t currentOutput = 0;
    QList<AreaGroup> groups;
    AreaGroup clipboard;
    const AreaGroup emptyGroup;
    QVector<int32_t> undoPosition;
    QList<AreaGroup> undoSeed;
    QList<QList<AreaGroup>> undoHistory;

    bool simInputOn = false;
    bool simOutputOn = false;
    bool simFaultOn = false;
    bool simCaseOn = false;
    int32_t simInputs = 0;
    int32_t simOutputs = 0;
    bool simFault = false;
    int32_t simSteerDegree = 0;
    int32_t simSpeed = 0;
    int32_t simOperationMode = 0;

    AreaModel();

    // Every operation that edits the current group first brings a stray index back to 63.
    int32_t clampCurrentGroup();
    AreaGroup &currentGroupRef() { return groups[clampCurrentGroup()]; }

    // A new design for a device type: areas, shapes and area parameters go, case channels stay.
    void clearDesign();
};

} // namespace fieldsmith
