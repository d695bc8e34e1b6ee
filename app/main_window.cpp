#include "main_window.h"

#include "ui_mainwindow.h"

#include "area_model.h"
#include "area_table.h"
#include "coord_table.h"
#include "device_type.h"
#include "edit_control.h"
#include "option_scene.h"
#include "polar.h"
#include "resources.h"
#include "scan_buffers.h"
#include "sensor_parameters.h"
#include "user_prompts.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QGraphicsScene>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

namespace fieldsmith {

QString coordinateReadout(QPoint sceneCoord)
{
    const int x = sceneCoord.x();
    const int y = -sceneCoord.y();
    const Polar polar = XYToPolar(x, y);
    return QStringLiteral("X: %1 [mm], Y: %2 [mm] | R: %3 [mm], Th: %4 [deg]")
        .arg(x)
        .arg(y)
        .arg(QString::number(polar.radius, 'g', 6))
        .arg(QString::number(radiansToDegrees(polar.angle), 'g', 6));
}

} // namespace fieldsmith

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    // 1-2. The form; its first text pass gives the default Chinese texts.
    fieldsmith::initResources();
    ui->setupUi(this);
    applyTexts(fieldsmith::Language::Chinese);

    // 3. About dialog, start dialog (Create) and Ethernet settings dialog, without parents.

    // 4-5. Device type, scene (no parent, lives as long as the process) and the sensor
    // parameter record.
    deviceType = 0;
    scene = new QGraphicsScene;
    sensorParameters = std::make_unique<fieldsmith::SensorParameters>();

    // 6. The view shows the scene around the sensor.
    ui->graphicsView->setScene(scene);
    ui->graphicsView->centerOn(0, 0);
    ui->graphicsView->SetDeviceType(&deviceType);

    // 7. OPTION_SCENE (&deviceType, scene, area model, scan buffers, the view's background items).
    optionScene = new OPTION_SCENE(&deviceType, scene, &fieldsmith::theAreaModel(), &fieldsmith::theScanBuffers(),
                                   ui->graphicsView->backgroundItems());

    // 8. Serial port, TCP socket, UDP socket (no parents), then SettingsDialog.

    // 9. SERIAL_COMM (serial port, scan buffers, area model, sensorParameters, TCP, UDP).

    // 10. DATA_TABLE (scan buffers, ui->DataTableWidget).

    // 11-13. The area editors: the group list, the coordinate tables and the edit controls.
    fieldsmith::AreaModel *model = &fieldsmith::theAreaModel();
    areaTable = new AREA_TABLE(model, ui->AreaTableWidget, ui->Copy, ui->Cut, ui->Paste, ui->Delete);
    coordTable = new COORD_TABLE(model, ui->CoordTableWidgetOut1, ui->CoordTableWidgetOut2,
                                 ui->CoordTableWidgetOut3, ui->PolarTableWidgeOut1,
                                 ui->PolarTableWidgeOut2, ui->PolarTableWidgeOut3);
    EditControlWidgets editWidgets;
    editWidgets.AreaEditTab = ui->AreaEditTab;
    editWidgets.Area_OpenDelay = ui->Area_OpenDelay;
    editWidgets.Area_CloseDelay = ui->Area_CloseDelay;
    editWidgets.Area_Hysteresis = ui->Area_Hysteresis;
    editWidgets.Area_DetectionSize = ui->Area_DetectionSize;
    editWidgets.SteerMinDgree = ui->SteerMinDgree;
    editWidgets.SteerMaxDgree = ui->SteerMaxDgree;
    editWidgets.VehicleMinSpeed = ui->VehicleMinSpeed;
    editWidgets.VehicleMaxSpeed = ui->VehicleMaxSpeed;
    editWidgets.VehicleOptionMode = ui->VehicleOptionMode;
    QToolButton *const shapeButtons[3][6] = {
        {ui->ButtonPolygonOut1, ui->ButtonArcOut1, ui->ButtonRectangleOut1, ui->ButtonStraightOut1,
         ui->ButtonFanOut1, ui->ButtonRatioOut1},
        {ui->ButtonPolygonOut2, ui->ButtonArcOut2, ui->ButtonRectangleOut2, ui->ButtonStraightOut2,
         ui->ButtonFanOut2, ui->ButtonRatioOut2},
        {ui->ButtonPolygonOut3, ui->ButtonArcOut3, ui->ButtonRectangleOut3, ui->ButtonStraightOut3,
         ui->ButtonFanOut3, ui->ButtonRatioOut3},
    };
    for (int output = 0; output < 3; ++output)
        for (int shape = 0; shape < 6; ++shape)
            editWidgets.shapeButtons[output][shape] = shapeButtons[output][shape];
    editControl = new EDIT_CONTROL(model, editWidgets);

    // 14. SENSOR_SETTING (sensorParameters, the 24 parameter widgets in file order).

    // 15. IO_SIMULATION (area model, the IO simulation dock's widgets).

    // 16.
    setInitialFormState();

    // 17.
    addExtraToolBars();
    setUpZoomSlider();

    // 18. Connections; the order of the controllers' connections is part of the behaviour.
    connectParts();
    connectActions();

    // 19. ReadPreferences (language, display style, docks).

    // 20. The IO simulation dock appears only while connected; the teaching controls have
    // no behaviour yet.
    ui->IOSimulationDock->hide();
    ui->graphicsView->ApplyZoom();
    ui->ButtonTeachOut1->setEnabled(false);
    ui->ButtonTeachOut2->setEnabled(false);
    ui->ButtonTeachOut3->setEnabled(false);

    // 21.
    for (fieldsmith::AreaGroup &group : fieldsmith::theAreaModel().groups)
        group.detectionSize = 1;
    // Otherwise the edit controls would show 0.5 degrees for the 1.0 the first group now holds.
    editControl->EditControlUpdateEditData();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::setInitialFormState()
{
    for (QLineEdit *header : {ui->ArealineText, ui->RegionsLineText}) {
        header->setEnabled(false);
        header->setAlignment(Qt::AlignCenter);
    }

    for (QAction *action : {ui->ReadAllSetting, ui->WriteAllSetting, ui->DisConnection,
                            ui->SoftReboot, ui->SensorInformation})
        action->setEnabled(false);

    ui->Edition->setChecked(true);
    ui->EditionControlDock->show();
    ui->SensorSetting->setChecked(true);
    ui->SensorSettingDock->show();
    ui->DataTable->setChecked(true);
    ui->DataTableDock->show();
    ui->Distance->setChecked(true);
    ui->Intensity->setChecked(true);

    ui->IOSimulation->setEnabled(false);
    ui->InputlcdNum->display(0);
}

void MainWindow::addExtraToolBars()
{
    // The New button drops down the model list; a click on its face opens the same list,
    // since a new design always needs a model.
    newButton = new QToolButton(ui->FileToolBar);
    newButton->setObjectName(QStringLiteral("NewButton"));
    newButton->setMenu(ui->New);
    newButton->setIcon(QIcon(QStringLiteral(":images/newFile")));
    newButton->setIconSize(QSize(24, 24));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    newButton->setToolTip(ui->New->title());
    connect(newButton, &QToolButton::clicked, newButton, &QToolButton::showMenu);
    ui->FileToolBar->insertWidget(ui->Open, newButton);

    editionToolBar = new QToolBar(ui->AreaListContents);
    editionToolBar->setObjectName(QStringLiteral("EditionToolBar"));
    editionToolBar->setIconSize(QSize(16, 16));
    editionToolBar->addActions({ui->Copy, ui->Cut, ui->Paste, ui->Delete, ui->DeleteAll});
    ui->EditionMenuLayout->addWidget(editionToolBar);

    sensorToolBar = new QToolBar(ui->SensorSettingContents);
    sensorToolBar->setObjectName(QStringLiteral("SensorToolBar"));
    sensorToolBar->setIconSize(QSize(16, 16));
    sensorToolBar->addActions({ui->ReadAllSetting, ui->WriteAllSetting});
    ui->SensorMenuLayout->addWidget(sensorToolBar);
    ui->SensorMenuLayout->addStretch();
}

void MainWindow::setUpZoomSlider()
{
    const int lowest = fieldsmith::deviceTypeInfo(deviceType).lowestZoom;
    ui->ZoomSlider->setMaximum(350);
    ui->ZoomSlider->setTickPosition(QSlider::TicksBelow);
    ui->ZoomSlider->setMinimum(lowest);
    ui->ZoomSlider->setValue(lowest);
}

void MainWindow::connectParts()
{
    // The rows of the controllers still to come join in table order.
    connect(areaTable, &AREA_TABLE::AreaTableIndexChange, coordTable, &COORD_TABLE::CoordTableWidgeUpdate);                // 4
    connect(areaTable, &AREA_TABLE::AreaTableIndexChange, editControl, &EDIT_CONTROL::EditControlUpdateEditData);          // 5
    connect(areaTable, &AREA_TABLE::EditAreaDataSignal, coordTable, &COORD_TABLE::CoordTableWidgeUpdate);                  // 6
    connect(areaTable, &AREA_TABLE::EditAreaDataSignal, editControl, &EDIT_CONTROL::EditControlUpdateEditData);            // 7
    connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, coordTable, &COORD_TABLE::CoordTableWidgeUpdate);    // 10
    connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable, &AREA_TABLE::SaveUndoAreaTableData);                // 11
    connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, areaTable, &AREA_TABLE::SaveUndoAreaTableData);      // 12
    connect(editControl, &EDIT_CONTROL::EditControlParaChangeSignal, areaTable, &AREA_TABLE::SaveUndoAreaTableData);       // 13
    connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable, &AREA_TABLE::SetEditAreaTableDisplay);              // 14
    connect(areaTable, &AREA_TABLE::AreaTableIndexChange, optionScene, &OPTION_SCENE::UpdataPaintOutline);                 // 17
    connect(areaTable, &AREA_TABLE::EditAreaDataSignal, optionScene, &OPTION_SCENE::UpdataPaintOutline);                   // 18
    connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable, &AREA_TABLE::AreaTableWidgetCurDisplay);            // 19
    connect(coordTable, &COORD_TABLE::CoordTableEditSignal, optionScene, &OPTION_SCENE::UpdataPaintOutline);               // 20
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, optionScene, &OPTION_SCENE::UpdataPaintOutline);                  // 21
    connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, optionScene, &OPTION_SCENE::UpdataPaintOutline);     // 22
    connect(ui->graphicsView, &ViewWindow::AddCenterPointItem, optionScene, &OPTION_SCENE::AddCenterPointItemSlots);       // 23
    connect(ui->graphicsView, &ViewWindow::MovePointItem, optionScene, &OPTION_SCENE::MovePointItemSlots);                 // 24
    connect(coordTable, &COORD_TABLE::CoordTableEditSignal, optionScene, &OPTION_SCENE::CoordTableUpdatePointItem);        // 25
    connect(areaTable, &AREA_TABLE::AreaTableIndexChange, optionScene, &OPTION_SCENE::CoordTableUpdatePointItem);          // 26
    connect(areaTable, &AREA_TABLE::EditAreaDataSignal, optionScene, &OPTION_SCENE::CoordTableUpdatePointItem);            // 27
    connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, optionScene, &OPTION_SCENE::CoordTableUpdatePointItem); // 28
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, optionScene, &OPTION_SCENE::CoordTableUpdatePointItem);           // 29
    connect(optionScene, &OPTION_SCENE::PointItemChannelSignal, coordTable, &COORD_TABLE::CoordTableWidgeUpdate);          // 30
    connect(ui->graphicsView, &ViewWindow::MouseReleaseSignal, areaTable, &AREA_TABLE::AreaTableWidgetCurDisplay);         // 31
    connect(ui->graphicsView, qOverload<double>(&ViewWindow::ChangeSetupMatrix), optionScene, &OPTION_SCENE::ChangeScaleSize); // 32
    connect(ui->graphicsView, &ViewWindow::CurrentCoordSignal, this, &MainWindow::BarDisplayCoord);                       // 33
    connect(ui->graphicsView, &ViewWindow::DeletePointItem, optionScene, &OPTION_SCENE::DeletePointItemSlots);             // 34
    connect(ui->graphicsView, &ViewWindow::ReleasePointItem, areaTable, &AREA_TABLE::SaveUndoAreaTableData);               // 35

    // 36-39: the slider drives the zoom; the buttons and the wheel move the slider back.
    ViewWindow *view = ui->graphicsView;
    connect(ui->ZoomSlider, &QSlider::valueChanged, view, qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    connect(view, &ViewWindow::ChangeMatrixSignal, ui->ZoomSlider, &QSlider::setValue);
    connect(ui->ZoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    connect(ui->ZoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

void MainWindow::connectActions()
{
    connect(ui->Quit, &QAction::triggered, this, &QWidget::close);
    connect(ui->Laser05, &QAction::triggered, this, &MainWindow::CreateDeviceLaser05);
    connect(ui->Laser10, &QAction::triggered, this, &MainWindow::CreateDeviceLaser10);
    connect(ui->Laser20, &QAction::triggered, this, &MainWindow::CreateDeviceLaser20);
    connect(ui->Laser30, &QAction::triggered, this, &MainWindow::CreateDeviceLaser30);
    connect(ui->Laser50, &QAction::triggered, this, &MainWindow::CreateDeviceLaser50);
    connect(ui->Undo, &QAction::triggered, areaTable, &AREA_TABLE::UndoAreaTableData);
    connect(ui->Redo, &QAction::triggered, areaTable, &AREA_TABLE::RedoAreaTableData);
    connect(ui->Copy, &QAction::triggered, areaTable, &AREA_TABLE::CopyAreaTableData);
    connect(ui->Cut, &QAction::triggered, areaTable, &AREA_TABLE::CutAreaTableData);
    connect(ui->Paste, &QAction::triggered, areaTable, &AREA_TABLE::PasteAreaTableData);
    connect(ui->Delete, &QAction::triggered, areaTable, &AREA_TABLE::DeleteAreaTableData);
    connect(ui->DeleteAll, &QAction::triggered, areaTable, &AREA_TABLE::DeleteAllAreaTableData);
    connect(ui->DataTable, &QAction::triggered, this, &MainWindow::OpenCloseDataTableDock);
    connect(ui->Edition, &QAction::triggered, this, &MainWindow::OpenCloseEditionDock);
    connect(ui->SensorSetting, &QAction::triggered, this, &MainWindow::OpenCloseSensorDock);
    connect(ui->IOSimulation, &QAction::triggered, this, &MainWindow::OpenCloseIOSimulationDock);

    // A dock closed with its own title-bar button goes the way of its menu entry.
    for (QDockWidget *dock : {ui->EditionControlDock, ui->DataTableDock, ui->SensorSettingDock,
                              ui->IOSimulationDock})
        dock->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        const struct {
            QDockWidget *dock;
            QAction *action;
        } toggles[] = {{ui->EditionControlDock, ui->Edition},
                       {ui->DataTableDock, ui->DataTable},
                       {ui->SensorSettingDock, ui->SensorSetting},
                       {ui->IOSimulationDock, ui->IOSimulation}};
        for (const auto &t : toggles) {
            if (watched == t.dock && t.action->isChecked()) {
                t.action->setChecked(false);
                emit t.action->triggered(false);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyTexts(fieldsmith::Language language)
{
    QTranslator &chinese = fieldsmith::chineseTranslator();
    QCoreApplication::removeTranslator(&chinese);
    if (language == fieldsmith::Language::Chinese)
        QCoreApplication::installTranslator(&chinese);

    // The controllers keep the header items of the coordinate and data tables, so
    // re-applying the form's header texts finds them in place.
    ui->retranslateUi(this);
    if (newButton)
        newButton->setToolTip(ui->New->title());
}

void MainWindow::BarDisplayCoord(QPoint Coord)
{
    statusBar()->showMessage(fieldsmith::coordinateReadout(Coord));
}

void MainWindow::CreateDeviceLaser05() { createDevice(0); }
void MainWindow::CreateDeviceLaser10() { createDevice(1); }
void MainWindow::CreateDeviceLaser20() { createDevice(2); }
void MainWindow::CreateDeviceLaser30() { createDevice(3); }
void MainWindow::CreateDeviceLaser50() { createDevice(4); }

void MainWindow::createDevice(int type)
{
    if (fieldsmith::theAreaModel().modified) {
        const bool english = displayLanguage == 1;
        const QStringList buttons = english ? QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}
                                            : QStringList{QStringLiteral("确定"), QStringLiteral("取消")};
        const QString title = english ? QStringLiteral("Warning") : QStringLiteral("警告");
        const QString text = english ? QStringLiteral("The application\nDo you want to discart your changes?")
                                     : QStringLiteral("关于应用程序\n您修改了数据直接改变而不保存？");
        if (fieldsmith::prompts().question(this, title, text, buttons) != 0)
            return;
    }
    DEVICETYPE chosen = type;
    CreateDeviceType(&chosen);
    ClearAllEditData();
}

void MainWindow::CreateDeviceType(DEVICETYPE *Type)
{
    deviceType = *Type;
    optionScene->SetDeviceType(&deviceType);
    ui->graphicsView->SetDeviceType(&deviceType);
    // The link's SetMaxRange joins here once the link is part of the window.
    setUpZoomSlider();
}

void MainWindow::ClearAllEditData()
{
    fieldsmith::theAreaModel().clearDesign();
    // The parameter dock's reset; until the dock exists the record alone takes the defaults.
    sensorParameters->resetToDefaults();
    for (QComboBox *combo : {ui->Area_OpenDelay, ui->Area_CloseDelay, ui->Area_Hysteresis, ui->Area_DetectionSize})
        combo->setCurrentIndex(0);
    optionScene->CoordTableUpdatePointItem();
    coordTable->CoordTableWidgeUpdate();
}

void MainWindow::OpenCloseSensorDock(bool Checked)
{
    ui->SensorSettingDock->setVisible(Checked);
}

void MainWindow::OpenCloseDataTableDock(bool Checked)
{
    ui->DataTableDock->setVisible(Checked);
}

void MainWindow::OpenCloseEditionDock(bool Checked)
{
    // Hiding the edit dock is how the user enters monitoring mode.
    monitoring = Checked ? 0 : 1;
    ui->EditionControlDock->setVisible(Checked);
}

void MainWindow::OpenCloseIOSimulationDock(bool Checked)
{
    if (Checked) {
        ui->IOSimulationDock->show();
        return;
    }
    // Closing the dock ends every simulation; IO_SIMULATION's SimulationSignalSlots() and
    // SimulationCaseSlots() pass the unchecked state on to the sensor once it exists.
    for (QGroupBox *box : {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox,
                           ui->CaseSimulationBox})
        box->setChecked(false);
    ui->IOSimulationDock->hide();
}
