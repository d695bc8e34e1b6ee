#include "main_window.h"
#include "vehicle_controller.h"
#include "verification_controller.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "about.h"
#include "app_settings_dialog.h"
#include "area_editing_controller.h"
#include "connection_controller.h"
#include "create.h"
#include "data_table.h"
#include "design_change_watch.h"
#include "design_entry.h"
#include "design_file_field.h"
#include "device_type_setting.h"
#include "dock_controller.h"
#include "edit_control.h"
#include "ethnert_setting.h"
#include "io_simulation.h"
#include "lazy_icon.h"
#include "manual_opener.h"
#include "monitor_controller.h"
#include "option_scene.h"
#include "preferences_controller.h"
#include "project_file_controller.h"
#include "record_controller.h"
#include "records.h"
#include "replay_controller.h"
#include "serial_comm.h"
#include "resources.h"
#include "sensor_setting.h"
#include "settings_dialog.h"
#include "status_text.h"
#include "teach_controller.h"
#include "unfocused_wheel_filter.h"
#include "user_prompts.h"
#include "window_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QGraphicsScene>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace fieldsmith;

MainWindow::MainWindow(Records &records, QWidget *parent)
    : MainWindow(records, discoverySettingsFromEnvironment(), parent)
{
}

MainWindow::MainWindow(Records &records, const DiscoverySettings &discovery, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , records_(records)
{
    initResources();
    // The form is built in the language it starts in: translating it afterwards would set every
    // text twice.
    languageSwitch_.apply(Language::Chinese);
    ui->setupUi(this);
    applyDeclaredIcons(this);
    // The page on show is built with the form, so that the window's first layout has it; the
    // others once the window has painted. A tab shown before that builds its page before anything
    // else hears of the change.
    buildOutputPage(ui->AreaEditTab->currentIndex());
    connect(ui->AreaEditTab, &QTabWidget::currentChanged, this, &MainWindow::buildOutputPage);
    formBuilt_ = true;
    // The start and Ethernet dialogs send their first search request when they are built.
    dialogs_ = std::make_unique<WindowDialogs>(discovery, this);

    // The design starts for device type 0 until a model is chosen.
    deviceType_ = new DeviceTypeSetting(this);
    scene_ = new QGraphicsScene(this);
    ui->graphicsView->setScene(scene_);
    ui->graphicsView->centerOn(0, 0);
    ui->graphicsView->SetDeviceType(deviceType_->type());

    dataTable_ = std::make_unique<DATA_TABLE>(&records.scanBuffers, ui->DataTableWidget, ui->label_TimestampValue);
    areaEditing_ = new AreaEditingController(ui, records.areaModel, records.scanBuffers, scene_,
                                             deviceType_->type(), this);
    sensorSetting_ = new SENSOR_SETTING(
        records.sensorParameters, records.scanBuffers, ui->Para_ControlMode, ui->Para_RS232BaudRate,
        ui->Para_RS232CommVerify, ui->Para_RS232StopBit, ui->Para_RS485IDAddress, ui->Para_RS485BaudRate,
        ui->Para_RS485CommVerify, ui->Para_RS485StopBit, ui->Para_CANIDAddress, ui->Para_CANBaudRate,
        ui->Para_SensorOutputLogic, ui->Para_ScanfMotorSpeed, ui->Para_ScanfMotorSyncMode,
        ui->Para_ScanfMotorSyncAngle, ui->Para_SensorInstallDir, ui->Para_SensorZeroValue,
        ui->SensorEtherMode, ui->SensorScanFerq, ui->SensorScanAngle, ui->ScanFilterLevel,
        ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2, ui->Para_SensorIPAddress3,
        ui->Para_SensorIPAddress4, this);
    setInitialFormState();
    addExtraToolBars();
    // The message on the left, then the file in view, then (from the verification) the fingerprint.
    statusText_ = new StatusText(statusBar());
    fileField_ = new DesignFileField(statusBar());
    view_ = new ViewController(ui->graphicsView, ui->ZoomSlider, ui->ZoomIn, ui->ZoomOut, statusText_,
                               deviceType_->type(), this);
    ioSimulation_ = new IO_SIMULATION(records.areaModel, ioSimulationWidgets(*ui), this);
    docks_ = new DockController(this, ui, ioSimulation_, this);
    wheelFilter_ = new UnfocusedWheelFilter(this);
    for (QWidget *dock : {ui->SensorSettingDock, ui->EditionControlDock, ui->DataTableDock, ui->IOSimulationDock})
        wheelFilter_->guardFields(dock);
    preferences_ = new PreferencesController(this, ui, records.scanBuffers, this);
    manual_ = new ManualOpener(this);
    // "Start Teach" stays disabled until the link reports a connection and scans (connectLink).
    teach_ = new TeachController(ui, records.areaModel, records.scanBuffers, areaEditing_, scene_, this);
    // The page built with the form goes to its controllers now that they are made.
    buildOutputPage(ui->AreaEditTab->currentIndex());
    DesignEntry::Views views;
    views.areaEditing = areaEditing_;
    views.sensorSetting = sensorSetting_;
    views.applyDeviceType = [this](int type) {
        DEVICETYPE chosen = type;
        CreateDeviceType(&chosen);
    };
    views.showFingerprint = [this] { showDesignState(); };
    views.showOrigin = [this](const DesignOrigin &origin, bool unsaved) {
        // The report's cover names the file a design was opened from or saved to.
        setWindowFilePath(origin.kind == DesignOrigin::Kind::File ? origin.name : QString());
        fileField_->showOrigin(origin, unsaved);
    };
    designEntry_ = std::make_unique<DesignEntry>(records, *deviceType_, std::move(views));
    areaEditing_->setReplacementSteps([this] { return designEntry_->undoReplacement(); },
                                      [this] { return designEntry_->redoReplacement(); });
    connection_ = new ConnectionController(ui, records, areaEditing_, *designEntry_, docks_, sensorSetting_,
                                           *dialogs_, this, this);
    monitor_ = new MonitorController(ui, areaEditing_, docks_, this);
    view_->setDisplayStyleControls(&records.scanBuffers, areaEditing_->optionScene(), ui->DispGraph, ui->DispCloud,
                                   ui->DispLine);
    projectFiles_ = new ProjectFileController(this, *designEntry_, *deviceType_, statusText_, this);
    projectFiles_->setLink(connection_->link());
    connection_->setWriteGuard([this] { return projectFiles_->mayWriteToSensor(); });
    connectFileActions();
    connectLink();
    verification_ = new VerificationController(ui, *designEntry_, connection_, this, this);
    vehicle_ = new VehicleController(ui, *designEntry_, areaEditing_, scene_, this, this);
    verification_->setVehicleSource([this](VehicleProfile *vehicle) {
        if (!vehicle_->hasVehicle())
            return false;
        *vehicle = vehicle_->vehicle();
        return true;
    });
    record_ = new RecordController(ui, connection_, records.scanBuffers, *deviceType_, this, this);
    replay_ = new ReplayController(ui, records, connection_, *deviceType_, areaEditing_->optionScene(), this, this);
    connectReplay();
    wireDialogs();
    connect(projectFiles_, &ProjectFileController::designFileChanged, this, &MainWindow::showDesignState);
    changeWatch_ = new DesignChangeWatch(areaEditing_, ui->graphicsView, ui->SensorSettingDock, this);
    connect(changeWatch_, &DesignChangeWatch::changed, this, &MainWindow::showDesignState);
    connect(changeWatch_, &DesignChangeWatch::changed, vehicle_, &VehicleController::designChanged);
    connect(ui->About, &QAction::triggered, this, [this] { aboutDialog()->show(); });
    connect(ui->SerialSetting, &QAction::triggered, this, [this] {
        SettingsDialog *serial = serialSettings();
        serial->show();
        serial->fillPortsInfo();
    });
    connect(ui->AppSettings, &QAction::triggered, this, &MainWindow::openAppSettings);
    connect(ui->English, &QAction::triggered, this, &MainWindow::LanguageToEnglish);
    connect(ui->Chinese, &QAction::triggered, this, &MainWindow::LanguageToChinese);
    connect(ui->Manual, &QAction::triggered, this, &MainWindow::OpenManualFile);

    ReadPreferences();
    // The IO simulation dock appears only while connected.
    ui->IOSimulationDock->hide();
    ui->graphicsView->ApplyZoom();

    AreaModel &areas = records.areaModel;
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        areas.groups[g].detectionSize = 1;
        // The first snapshot is what the window shows, so the first Undo cannot bring back 0.5 degrees.
        areas.undoHistory[g] = {areas.groups[g]};
        areas.undoPosition[g] = 0;
    }
    // Otherwise the edit controls would show 0.5 degrees for the 1.0 the first group now holds.
    areaEditing_->editControl()->EditControlUpdateEditData();
    // Editing starts from this design, with no file.
    designEntry_->startFromCurrent();
}

// The dialogs and controllers go before the scene they draw into, the scene before the view
// that shows it.
MainWindow::~MainWindow()
{
    delete changeWatch_;
    // The project files and the verification hold the link; the link goes next: its signals
    // reach the tables, the parameter dock and the scene.
    // The project files, the verification and the recordings hold the link; the link goes next:
    // its signals reach the tables, the parameter dock and the scene.
    delete replay_;
    delete record_;
    delete projectFiles_;
    delete vehicle_;
    delete verification_;
    delete monitor_;
    delete connection_;
    dialogs_.reset();
    appSettings_.reset();
    delete sensorSetting_;
    delete manual_;
    delete preferences_;
    delete docks_;
    delete ioSimulation_;
    dataTable_.reset();
    delete view_;
    delete teach_;
    delete areaEditing_;
    delete scene_;
    delete ui;
}

bool MainWindow::monitoring() const
{
    return docks_->monitoring();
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
    newButton->setIcon(lazyIcon(QStringLiteral(":images/newFile")));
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

void MainWindow::connectFileActions()
{
    connect(ui->Open, &QAction::triggered, this, &MainWindow::openfile);
    connect(ui->Save, &QAction::triggered, this, &MainWindow::savefile);
    // Save always asks for a name, so Save As is the same command.
    connect(ui->SaveAs, &QAction::triggered, this, &MainWindow::savefile);
    connect(ui->Quit, &QAction::triggered, this, &QWidget::close);
    connect(ui->EthnernetSetting, &QAction::triggered, this, [this] {
        EthnertSetting *ethernet = ethernetSetting();
        ethernet->setEndpoint(records_.scanBuffers.EthernetMode, connection_->endpoints().sensorPort);
        ethernet->show();
        ethernet->fillPortsInfo();
    });
    connect(ui->Laser05, &QAction::triggered, this, &MainWindow::CreateDeviceLaser05);
    connect(ui->Laser10, &QAction::triggered, this, &MainWindow::CreateDeviceLaser10);
    connect(ui->Laser20, &QAction::triggered, this, &MainWindow::CreateDeviceLaser20);
    connect(ui->Laser30, &QAction::triggered, this, &MainWindow::CreateDeviceLaser30);
    connect(ui->Laser50, &QAction::triggered, this, &MainWindow::CreateDeviceLaser50);
}

// The dialogs' requests, connected as each dialog is built.
void MainWindow::wireDialogs()
{
    ConnectionController *c = connection_;
    WindowDialogs::Wiring wiring;
    wiring.start = [this, c](Create &start) {
        connect(&start, &Create::OpenProjectSignal, this, &MainWindow::OpenProject);
        connect(&start, &Create::QuitSignal, this, &QWidget::close);
        connect(&start, &Create::CreateSignal, this, &MainWindow::CreateDeviceType);
        connect(&start, &Create::OpenSerialSignal, c, &ConnectionController::CreatOpenSerialPort);
        connect(&start, &Create::OpenEthernetSignal, c, &ConnectionController::CreatEthernetPort);
        connect(&start, &Create::CreateInterface, c, &ConnectionController::CreatConnectTypeSignalSlot);
        connect(&start, &Create::OpenEthernetMode, c, &ConnectionController::CreatEthnertModeSignalSlot);
        connect(&start, &Create::demoSensorChosen, c, &ConnectionController::startDemo);
    };
    wiring.ethernet = [this, c](EthnertSetting &ethernet) {
        ethernet.setEndpoint(records_.scanBuffers.EthernetMode, c->endpoints().sensorPort);
        connect(&ethernet, &EthnertSetting::OpenEthernetMode, c, &ConnectionController::CreatEthnertModeSignalSlot);
        connect(&ethernet, &EthnertSetting::OpenEthernetPort, c, &ConnectionController::setSensorPort);
        connect(&ethernet, &EthnertSetting::OpenEthernetSignal, c, &ConnectionController::CreatEthernetPort);
    };
    wiring.serial = [c](SettingsDialog &serial) {
        connect(&serial, &SettingsDialog::OpenSerialSignal, c, &ConnectionController::CreatOpenSerialPort);
    };
    dialogs_->setWiring(std::move(wiring));
}

Create *MainWindow::startDialog() const { return dialogs_->start(); }
EthnertSetting *MainWindow::ethernetSetting() const { return dialogs_->ethernet(); }
About *MainWindow::aboutDialog() const { return dialogs_->about(); }
SettingsDialog *MainWindow::serialSettings() const { return dialogs_->serial(); }

void MainWindow::showStartDialogAfterFirstPaint()
{
    if (painted_)
        startDialog()->show();
    else
        startDialogWanted_ = true;
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Once the paint has reached the screen: the start dialog if it is wanted, then the Ethernet
        // dialog, whose search for sensors fills the address that Connect uses over Ethernet.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (startDialogWanted_)
                    startDialog()->show();
                ethernetSetting();
                for (int output = 0; output < 3; ++output)
                    buildOutputPage(output);
                // The sensor dock's lists took the width of their entries when first shown; from
                // now on they follow them (another language). Each builds its drop-down for it,
                // which the first paint need not wait for.
                for (QComboBox *list : ui->SensorSettingDock->findChildren<QComboBox *>())
                    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            },
            Qt::QueuedConnection);
    }
    return handled;
}

// The sensor link and everything that acts on it: the start and settings dialogs' requests to
// connect, the link's data for the docks and the scene, and the connection and display actions.
void MainWindow::connectLink()
{
    ConnectionController *c = connection_;
    SERIAL_COMM *link = c->link();
    OPTION_SCENE *scene = areaEditing_->optionScene();
    connect(link, &SERIAL_COMM::ReceiveParameters, sensorSetting_, &SENSOR_SETTING::UpdateParametersToDock);
    connect(link, &SERIAL_COMM::ReceiveScanfData, dataTable_.get(), &DATA_TABLE::DataTableWidgetDisplay);
    connect(link, &SERIAL_COMM::ReceiveIntensityData, dataTable_.get(), &DATA_TABLE::intensityArrived);
    connect(link, &SERIAL_COMM::ReceiveScanfData, scene, &OPTION_SCENE::ScanfDataArrived);
    connect(link, &SERIAL_COMM::ReceiveIntensityData, scene, &OPTION_SCENE::IntensityDataArrived);
    // One receiver, in a written order: the lamps first, then the group that the inputs choose.
    connect(link, &SERIAL_COMM::IOPortSignals, monitor_, &MonitorController::showIo);
    connect(c, &ConnectionController::linkStateChanged, monitor_, &MonitorController::setLinkState);

    // Teaching records the distance scans while a sensor is connected.
    connect(link, &SERIAL_COMM::ReceiveScanfData, teach_, &TeachController::scanArrived);
    connect(c, &ConnectionController::stateChanged, teach_, [this] {
        teach_->setConnected(connection_->state() == ConnectionController::State::Connected);
    });

    connect(ui->Distance, &QAction::triggered, c, &ConnectionController::OpenCloseReadScanf);
    connect(ui->Intensity, &QAction::triggered, c, &ConnectionController::OpenCloseReadIntensity);
    connect(ui->Monitoring, &QAction::triggered, monitor_, &MonitorController::OpenMonitoringMode);
    connect(ui->SerialConnection, &QAction::triggered, c, &ConnectionController::ConnectChangeUSARTModeSlot);
    connect(ui->EthernetConnection, &QAction::triggered, c, &ConnectionController::ConnectChangeEthernetModeSlot);
    connect(ui->Connection, &QAction::triggered, c, &ConnectionController::OpenSerialPort);
    connect(ui->DisConnection, &QAction::triggered, c, &ConnectionController::CloseSerialPort);
    connect(ui->Reconnect, &QAction::triggered, c, &ConnectionController::reconnect);
    connect(ui->AutoReconnect, &QAction::toggled, c, &ConnectionController::setAutoReconnect);
    connect(ui->ReadAllSetting, &QAction::triggered, c, &ConnectionController::readAll);
    connect(ui->WriteAllSetting, &QAction::triggered, c, &ConnectionController::writeAll);
    connect(ui->SensorInformation, &QAction::triggered, c, &ConnectionController::readInformation);
    connect(ui->SoftReboot, &QAction::triggered, c, &ConnectionController::reboot);
    connect(ui->DispGraph, &QAction::triggered, view_, &ViewController::OpenDispGraphSlot);
    connect(ui->DispCloud, &QAction::triggered, view_, &ViewController::OpenDispCloudSlot);
    connect(ui->DispLine, &QAction::triggered, view_, &ViewController::OpenDispLineSlot);
}

// A replayed revolution reaches what a live one reaches, in the same order; the lamps show the
// recorded inputs and what the design would output.
void MainWindow::connectReplay()
{
    OPTION_SCENE *scene = areaEditing_->optionScene();
    connect(replay_, &ReplayController::revolutionShown, dataTable_.get(), &DATA_TABLE::DataTableWidgetDisplay);
    connect(replay_, &ReplayController::revolutionShown, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(replay_, &ReplayController::revolutionShown, scene, &OPTION_SCENE::UpdataPaintIntensity);
    connect(replay_, &ReplayController::ioShown, monitor_, &MonitorController::showIo);
    connect(replay_, &ReplayController::replayingChanged, monitor_, &MonitorController::setReplaying);
    // Teaching takes its revolutions from the replay as from a sensor.
    connect(replay_, &ReplayController::revolutionShown, teach_, &TeachController::scanArrived);
    connect(replay_, &ReplayController::replayingChanged, teach_, &TeachController::setReplaying);
    connect(replay_, &ReplayController::playingChanged, teach_, &TeachController::setReplayPlaying);
}

void MainWindow::applyTexts(Language language)
{
    if (language == Language::English)
        LanguageToEnglish();
    else
        LanguageToChinese();
}

void MainWindow::LanguageToEnglish()
{
    displayLanguage = Language::English;
    switchLanguage(Language::English);
}

void MainWindow::LanguageToChinese()
{
    displayLanguage = Language::Chinese;
    switchLanguage(Language::Chinese);
}

void MainWindow::switchLanguage(Language language)
{
    // The dialogs take their texts first, in this order, then the window's own form. The link's
    // messages are translated when they are shown, so it needs no turn of its own.
    // A dialog not built yet takes the language of the moment when it is.
    languageSwitch_.apply(language, dialogs_->built() << this);
}

void MainWindow::ReadPreferences()
{
    const StoredPreferences stored = preferences_->restore();
    layoutRestored_ = stored.layoutRestored;
    // Every text already reads in the language in force.
    if (stored.language == languageSwitch_.language())
        displayLanguage = stored.language;
    else
        applyTexts(stored.language);
    view_->applyDisplayStyle(stored.displayStyle);
    preferences_->showMainDocks(stored.layoutRestored);
    docks_->setLayoutRestored(stored.layoutRestored);
    records_.scanBuffers.EthernetMode = stored.connection.ethernetMode;
    NetworkEndpoints endpoints = connection_->endpoints();
    endpoints.sensorPort = static_cast<quint16>(stored.connection.sensorPort);
    connection_->setEndpoints(endpoints);
    connection_->setAutoReconnect(stored.connection.autoReconnect);
}

void MainWindow::WritePreferences()
{
    ConnectionPreferences connection;
    connection.ethernetMode = records_.scanBuffers.EthernetMode == 1 ? 1 : 0;
    connection.sensorPort = connection_->endpoints().sensorPort;
    connection.autoReconnect = connection_->autoReconnect();
    preferences_->write(displayLanguage, connection);
}

void MainWindow::OpenManualFile()
{
    manual_->open(this, displayLanguage, QDir::currentPath(), QCoreApplication::applicationDirPath());
}

AppSettingsDialog *MainWindow::appSettings()
{
    if (!appSettings_) {
        appSettings_ = std::make_unique<AppSettingsDialog>();
        connect(appSettings_.get(), &QDialog::accepted, this, [this] {
            if (appSettings_->language() != displayLanguage)
                applyTexts(appSettings_->language());
            view_->applyDisplayStyle(appSettings_->displayStyle());
        });
    }
    return appSettings_.get();
}

void MainWindow::openAppSettings()
{
    AppSettingsDialog *dialog = appSettings();
    dialog->setValues(displayLanguage, records_.scanBuffers.DisplayMode);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::OpenDispGraphSlot() { view_->OpenDispGraphSlot(); }
void MainWindow::OpenDispCloudSlot() { view_->OpenDispCloudSlot(); }
void MainWindow::OpenDispLineSlot() { view_->OpenDispLineSlot(); }

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && formBuilt_) {
        // The controllers keep the header items of the coordinate and data tables, so
        // re-applying the form's header texts finds them in place.
        ui->retranslateUi(this);
        for (int output = 0; output < 3; ++output)
            if (outputPages_[output])
                outputPages_[output]->retranslateUi(outputTab(output));
        if (newButton)
            newButton->setToolTip(ui->New->title());
        // The other language's texts may be wider than the right docks.
        if (isVisible())
            fitRightDocksLater();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A stored layout holds the widths the user chose, which come back as they were.
    if (!event->spontaneous() && !layoutRestored_)
        fitRightDocksLater();
}

QWidget *MainWindow::outputTab(int output) const
{
    QWidget *const tabs[3] = {ui->PageOut1, ui->PageOut2, ui->PageOut3};
    return tabs[output];
}

Ui::OutputPage *MainWindow::outputPage(int output)
{
    if (output < 0 || output > 2)
        return nullptr;
    buildOutputPage(output);
    return outputPages_[output].get();
}

void MainWindow::buildOutputPage(int output)
{
    if (output < 0 || output > 2)
        return;
    QWidget *tab = outputTab(output);
    if (!outputPages_[output]) {
        auto page = std::make_unique<Ui::OutputPage>();
        page->setupUi(tab);
        // The page's objects take the window's names for this output: "CoordTableWidgetOut2",
        // "label_Corner2". Qt's own parts ("qt_...") keep theirs.
        const QString number = QString::number(output + 1);
        for (QObject *object : tab->findChildren<QObject *>()) {
            const QString name = object->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            object->setObjectName(name.startsWith(QLatin1String("label_")) ? name + number
                                                                         : name + QLatin1String("Out") + number);
        }
        applyDeclaredIcons(tab);
        // A tab not on show tells nothing above it that it has grown: the layouts, and the sizes
        // the window keeps for its docks, would hold on to those of the empty page.
        for (QWidget *above = tab; above; above = above->parentWidget()) {
            above->updateGeometry();
            if (QLayout *layout = above->layout())
                layout->invalidate();
        }
        outputPages_[output] = std::move(page);
    }
    // The controllers that take a page are made later in the constructor; until then the page
    // waits for them.
    if (outputPageAttached_[output] || !teach_)
        return;
    outputPageAttached_[output] = true;
    wheelFilter_->guardFields(tab);
    areaEditing_->attachOutputPage(output, *outputPages_[output]);
    teach_->attachPage(output, *outputPages_[output]);
    // Widgets laid into a tab on show appear only at the event loop's next turn; these appear now.
    if (tab->isVisible()) {
        for (QWidget *child : tab->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    }
}

void MainWindow::fitRightDocksLater()
{
    QMetaObject::invokeMethod(
        this, [this] { docks_->fitRightDocks(this); }, Qt::QueuedConnection);
}

void MainWindow::BarDisplayCoord(QPoint Coord)
{
    view_->showCoordinate(Coord);
}

void MainWindow::CreateDeviceLaser05() { createDevice(0); }
void MainWindow::CreateDeviceLaser10() { createDevice(1); }
void MainWindow::CreateDeviceLaser20() { createDevice(2); }
void MainWindow::CreateDeviceLaser30() { createDevice(3); }
void MainWindow::CreateDeviceLaser50() { createDevice(4); }

void MainWindow::createDevice(int type)
{
    if (!projectFiles_->mayReplaceDesign())
        return;
    designEntry_->replace(newDesignFrom(designEntry_->current(), type), DesignSource::New);
}

void MainWindow::CreateDeviceType(DEVICETYPE *Type)
{
    deviceType_->setType(*Type);
    const int type = deviceType_->type();
    areaEditing_->optionScene()->SetDeviceType(type);
    ui->graphicsView->SetDeviceType(type);
    connection_->link()->SetMaxRange(type);
    // The slider's new value reaches the view through its valueChanged connection.
    view_->setUpZoomSlider(type);
}

void MainWindow::ClearAllEditData()
{
    designEntry_->replace(newDesignFrom(designEntry_->current(), deviceType_->type()), DesignSource::New);
}

void MainWindow::OpenCloseSensorDock(bool Checked) { docks_->showSensorDock(Checked); }
void MainWindow::OpenCloseDataTableDock(bool Checked) { docks_->showDataTableDock(Checked); }
void MainWindow::OpenCloseEditionDock(bool Checked) { docks_->showEditionDock(Checked); }
void MainWindow::OpenCloseIOSimulationDock(bool Checked) { docks_->showIOSimulationDock(Checked); }

void MainWindow::savefile() { projectFiles_->save(); }
void MainWindow::openfile() { projectFiles_->open(); }
void MainWindow::OpenProject() { projectFiles_->openProject(); }

void MainWindow::closeEvent(QCloseEvent *event)
{
    WritePreferences();
    if (projectFiles_->mayClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::showDesignState()
{
    if (designEntry_) {
        // The model's own mark says what the one answer says.
        records_.areaModel.modified = designEntry_->unsaved();
        if (fileField_)
            fileField_->showOrigin(designEntry_->origin(), designEntry_->unsaved());
    }
    if (verification_)
        verification_->showFingerprint();
}
