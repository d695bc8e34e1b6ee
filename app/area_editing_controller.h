#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class AREA_TABLE;
class COORD_TABLE;
class EDIT_CONTROL;
class OPTION_SCENE;
class QGraphicsScene;

namespace Ui {
class MainWindow;
class OutputPage;
}

namespace fieldsmith {
struct AreaModel;
struct ScanBuffers;

// Area editing: the group list, the coordinate tables, the edit controls and the scene's areas and
// vertex handles, with the wiring that brings every view of the design up to date after an edit,
// and the Undo, Redo, Copy, Cut, Paste, Delete and Delete All actions.
class AreaEditingController : public QObject {
    Q_OBJECT
public:
    // The form's widgets, the model, the scan buffers and the scene are not owned.
    AreaEditingController(Ui::MainWindow *form, AreaModel &model, ScanBuffers &scan, QGraphicsScene *scene,
                          int deviceType, QObject *parent);
    ~AreaEditingController() override;

    AREA_TABLE *areaTable() const { return areaTable_.get(); }
    COORD_TABLE *coordTable() const { return coordTable_.get(); }
    EDIT_CONTROL *editControl() const { return editControl_.get(); }
    OPTION_SCENE *optionScene() const { return optionScene_; }

    // The page of `output` (0 to 2) with its shape buttons and coordinate tables, once it is built:
    // from now on they show the current group and edit it. Each page is attached once.
    void attachOutputPage(int output, const Ui::OutputPage &page);

    // Makes `output` (0 to 2) of the current group a Polygon through `vertices`, as one edit on the
    // road of a typed vertex: the tables and edit controls show it, then the undo snapshot, the
    // list's marker and thumbnail, the scene and the handles follow.
    void replaceWithPolygon(int output, const QVector<QPoint> &vertices);

    // Undo and Redo ask these first; each returns true when it undid or redid a whole replacement
    // of the design, which the group's own history never reaches past.
    void setReplacementSteps(std::function<bool()> undo, std::function<bool()> redo)
    {
        undoReplacement_ = std::move(undo);
        redoReplacement_ = std::move(redo);
    }

    // Receives "CLASS::Slot" as each step of an ordered reaction runs.
    void setStepTrace(std::function<void(const QString &)> trace) { trace_ = std::move(trace); }

private:
    struct Step {
        QString name;
        std::function<void()> run;
    };
    using Steps = QVector<Step>;

    void connectReactions();
    void connectEditActions(Ui::MainWindow *form);
    void run(const Steps &steps);

    std::unique_ptr<AREA_TABLE> areaTable_;
    std::unique_ptr<COORD_TABLE> coordTable_;
    std::unique_ptr<EDIT_CONTROL> editControl_;
    OPTION_SCENE *optionScene_ = nullptr;  // a child of this controller
    Ui::MainWindow *form_;
    AreaModel *model_;
    std::function<void(const QString &)> trace_;
    std::function<bool()> undoReplacement_;
    std::function<bool()> redoReplacement_;
};

} // namespace fieldsmith
