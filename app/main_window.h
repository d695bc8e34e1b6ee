#pragma once

#include "device_type.h"  // DEVICETYPE
#include "discovery.h"
#include "language.h"
#include "view_controller.h"  // coordinateReadout

#include <QMainWindow>
#include <QPoint>

#include <memory>

class About;
class DATA_TABLE;
class IO_SIMULATION;
class QGraphicsScene;
class SENSOR_SETTING;
class SettingsDialog;
class QToolBar;
class QToolButton;

namespace Ui {
class MainWindow;
class OutputPage;
}

namespace fieldsmith {
class AppSettingsDialog;
class AreaEditingController;
class ConnectionController;
class Create;
class DesignChangeWatch;
class DesignFileField;
class StatusText;
class EthnertSetting;
class DesignEntry;
class DeviceTypeSetting;
class DockController;
class ManualOpener;
class MonitorController;
class PreferencesController;
class TeachController;
class ProjectFileController;
class UnfocusedWheelFilter;
class VerificationController;
class VehicleController;
class WindowDialogs;
class RecordController;
class ReplayController;
struct Records;
} // namespace fieldsmith

// The application window: the form with the view, the docks and the bottom bar, assembled from
// feature controllers that each own their widgets' wiring.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The records are the application's; the window works on them and never frees them.
    explicit MainWindow(fieldsmith::Records &records, QWidget *parent = nullptr);
    // The start and Ethernet dialogs search for sensors at `discovery`; the constructor above
    // takes it from FIELDSMITH_DISCOVERY_TARGET.
    MainWindow(fieldsmith::Records &records, const fieldsmith::DiscoverySettings &discovery,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Every widget, action, menu, tool bar and dock of the form, by object name; the three output
    // pages (PageOut1 to PageOut3) are empty there and come from outputPage().
    Ui::MainWindow *form() const { return ui; }
    // The shape buttons, coordinate tables and teaching page of `output` (0 to 2). Out 1's page is
    // built with the window; Out 2's and Out 3's once the window has painted for the first time,
    // or when first shown or asked for here, whichever comes first.
    Ui::OutputPage *outputPage(int output);

    // Switches the whole program's texts to `language`, as the Language menu does. Tool bar titles,
    // the model names of the New menu and the language actions keep their fixed texts; shortcuts
    // and icons are not touched.
    void applyTexts(fieldsmith::Language language);
    fieldsmith::Language currentDisplayLanguage() const { return displayLanguage; }

    // Language, layout and display style from the settings store; read once at construction.
    void ReadPreferences();
    // Called on every close request, whether the close goes ahead or not.
    void WritePreferences();

    fieldsmith::DeviceTypeSetting &deviceType() const { return *deviceType_; }
    // True in monitoring mode (the edit dock hidden), false while editing.
    bool monitoring() const;
    fieldsmith::AreaEditingController *areaEditing() const { return areaEditing_; }
    // The teaching pages; the link hands it the connection state and each distance scan.
    fieldsmith::TeachController *teach() const { return teach_; }
    fieldsmith::ConnectionController *connection() const { return connection_; }
    fieldsmith::MonitorController *monitor() const { return monitor_; }
    fieldsmith::VerificationController *verification() const { return verification_; }
    fieldsmith::VehicleController *vehicle() const { return vehicle_; }
    fieldsmith::RecordController *recorder() const { return record_; }
    fieldsmith::ReplayController *replay() const { return replay_; }
    DATA_TABLE *dataTable() const { return dataTable_.get(); }
    // The dialogs are built the first time they are asked for (here or by their actions); the
    // Ethernet dialog at the latest once the window has painted.
    fieldsmith::Create *startDialog() const;
    fieldsmith::EthnertSetting *ethernetSetting() const;
    About *aboutDialog() const;
    SettingsDialog *serialSettings() const;
    // Shows the start dialog as soon as the window has painted for the first time (at once when it
    // already has), so that the window never waits for the dialog to be built.
    void showStartDialogAfterFirstPaint();
    fieldsmith::ManualOpener &manual() const { return *manual_; }

    // Set from the command line's --demo: the program is to start connected to the demo sensor.
    void setDemoRequested(bool requested) { demoRequested_ = requested; }
    bool demoRequested() const { return demoRequested_; }
    fieldsmith::ProjectFileController *projectFiles() const { return projectFiles_; }
    // The one road by which a whole design replaces the one shown.
    fieldsmith::DesignEntry &designEntry() const { return *designEntry_; }
    // The status bar's message, and its permanent field for the file in view.
    fieldsmith::StatusText *statusText() const { return statusText_; }
    fieldsmith::DesignFileField *fileField() const { return fileField_; }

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

    void LanguageToEnglish();
    void LanguageToChinese();
    // Help > Manual: the manual in the display language.
    void OpenManualFile();

    void OpenDispGraphSlot();
    void OpenDispCloudSlot();
    void OpenDispLineSlot();
    // Save, Open, and Open Project from the start dialog.
    void savefile();
    void openfile();
    void OpenProject();
    // The file field's mark and the fingerprint status for the design as it stands now.
    void showDesignState();
    // Edit > App Settings: language and scan display, applied when the dialog is accepted.
    void openAppSettings();

public:
    // Built when first opened.
    fieldsmith::AppSettingsDialog *appSettings();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Asks first when the design has unsaved changes; a save cancelled or failed keeps the window.
    void closeEvent(QCloseEvent *event) override;

private:
    void setInitialFormState();
    void addExtraToolBars();
    void connectFileActions();
    void wireDialogs();
    void connectReplay();
    void connectLink();
    void createDevice(int type);
    void switchLanguage(fieldsmith::Language language);
    // Once the window's layout has settled, gives the right docks the width their texts need.
    void fitRightDocksLater();
    // Builds the page of `output` into its tab and hands it to the controllers that work on it
    // (once they are made).
    void buildOutputPage(int output);
    QWidget *outputTab(int output) const;

    Ui::MainWindow *ui;
    fieldsmith::Records &records_;
    fieldsmith::LanguageSwitch languageSwitch_;
    fieldsmith::Language displayLanguage = fieldsmith::Language::Chinese;
    fieldsmith::DeviceTypeSetting *deviceType_ = nullptr;
    QGraphicsScene *scene_ = nullptr;
    fieldsmith::AreaEditingController *areaEditing_ = nullptr;
    fieldsmith::TeachController *teach_ = nullptr;
    fieldsmith::ViewController *view_ = nullptr;
    fieldsmith::DockController *docks_ = nullptr;
    fieldsmith::MonitorController *monitor_ = nullptr;
    fieldsmith::PreferencesController *preferences_ = nullptr;
    fieldsmith::ManualOpener *manual_ = nullptr;
    fieldsmith::ConnectionController *connection_ = nullptr;
    fieldsmith::ProjectFileController *projectFiles_ = nullptr;
    fieldsmith::VerificationController *verification_ = nullptr;
    fieldsmith::StatusText *statusText_ = nullptr;
    fieldsmith::DesignFileField *fileField_ = nullptr;
    fieldsmith::DesignChangeWatch *changeWatch_ = nullptr;
    fieldsmith::VehicleController *vehicle_ = nullptr;
    fieldsmith::RecordController *record_ = nullptr;
    fieldsmith::ReplayController *replay_ = nullptr;
    std::unique_ptr<DATA_TABLE> dataTable_;
    IO_SIMULATION *ioSimulation_ = nullptr;
    SENSOR_SETTING *sensorSetting_ = nullptr;
    bool demoRequested_ = false;
    // A window of its own, like the About dialog; freed with the window.
    std::unique_ptr<fieldsmith::AppSettingsDialog> appSettings_;
    // The docks came back at the sizes the user left them; showing the window keeps them.
    bool layoutRestored_ = false;
    bool formBuilt_ = false;
    bool painted_ = false;
    bool startDialogWanted_ = false;
    QToolButton *newButton = nullptr;
    QToolBar *editionToolBar = nullptr;
    QToolBar *sensorToolBar = nullptr;
    std::unique_ptr<fieldsmith::WindowDialogs> dialogs_;
    std::unique_ptr<fieldsmith::DesignEntry> designEntry_;
    fieldsmith::UnfocusedWheelFilter *wheelFilter_ = nullptr;
    std::unique_ptr<Ui::OutputPage> outputPages_[3];
    bool outputPageAttached_[3] = {};
};
