#pragma once

#include "language.h"
#include "view_window.h"  // DEVICETYPE

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <memory>

class AREA_TABLE;
class COORD_TABLE;
class EDIT_CONTROL;
class OPTION_SCENE;
class QGraphicsScene;
class QToolBar;
class QToolButton;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {
struct SensorParameters;

// The status-bar read-out of a cursor position given in scene millimetres (Y down):
// the sensor-frame X and Y, the distance and the angle in degrees.
QString coordinateReadout(QPoint sceneCoord);
} // namespace fieldsmith

// The application shell: the form with the view, the docks and the bottom bar, and the
// place where every controller, dialog and transport is created and wired.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Every widget, action, menu, tool bar and dock of the form, by object name.
    Ui::MainWindow *form() const { return ui; }

    // Sets the texts of the whole form in `language`: installs or removes the Chinese
    // translator on the application and re-applies the form's translatable texts.
    // Tool bar titles, the model names of the New menu and the language actions keep
    // their fixed texts; shortcuts and icons are not touched.
    void applyTexts(fieldsmith::Language language);

public slots:
    void BarDisplayCoord(QPoint Coord);

    // A new design for sensor model 0..4, asking first when the design has unsaved changes.
    void CreateDeviceLaser05();
    void CreateDeviceLaser10();
    void CreateDeviceLaser20();
    void CreateDeviceLaser30();
    void CreateDeviceLaser50();
    void CreateDeviceType(DEVICETYPE *Type);
    void ClearAllEditData();

    void OpenCloseSensorDock(bool Checked);
    void OpenCloseEditionDock(bool Checked);
    void OpenCloseDataTableDock(bool Checked);
    void OpenCloseIOSimulationDock(bool Checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setInitialFormState();
    void addExtraToolBars();
    void setUpZoomSlider();
    void connectActions();
    void connectParts();
    void createDevice(int type);

    Ui::MainWindow *ui;
    QGraphicsScene *scene = nullptr;
    // Shared by the parameter dock, the link and project files; freed only with the window.
    std::unique_ptr<fieldsmith::SensorParameters> sensorParameters;
    // The area editors: no parent, alive as long as the process.
    AREA_TABLE *areaTable = nullptr;
    COORD_TABLE *coordTable = nullptr;
    EDIT_CONTROL *editControl = nullptr;
    OPTION_SCENE *optionScene = nullptr;  // the scene's areas, scans and vertex handles
    QToolButton *newButton = nullptr;
    QToolBar *editionToolBar = nullptr;
    QToolBar *sensorToolBar = nullptr;

    int deviceType = 0;       // sensor model 0..4; the view and the scene controller keep its address
    int displayLanguage = 0;  // 0 Chinese, 1 English
    int monitoring = 0;       // 1 in monitoring mode, 0 while editing
};
