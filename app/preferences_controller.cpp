#include "preferences_controller.h"

#include "ui_mainwindow.h"

#include "scan_buffers.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QSettings>
#include <QVariant>

namespace fieldsmith {

const QString PreferencesController::Organization = QStringLiteral("LaserSensor");
const QString PreferencesController::Application = QStringLiteral("Parameters");

namespace {
const QString LanguageKey = QStringLiteral("Language");
const QString GeometryKey = QStringLiteral("geometry");
const QString WindowStateKey = QStringLiteral("windowState");
const QString SplitterKey = QStringLiteral("splitterSizes");
const QString Splitter2Key = QStringLiteral("splitterSizes2");
// The key's spelling is what earlier versions stored; renaming it would lose the users' choice.
const QString DisplayStyleKey = QStringLiteral("SaveDispMpde");
const QString EthernetModeKey = QStringLiteral("EthernetTransport");
const QString SensorPortKey = QStringLiteral("EthernetPort");
const QString AutoReconnectKey = QStringLiteral("AutoReconnect");
constexpr int WindowStateVersion = 0;

// The store keeps "Language" 1 for English and 0 for Chinese, the other way round from Language:
// what earlier versions wrote must keep its meaning.
int storedLanguageNumber(Language language) { return language == Language::English ? 1 : 0; }

// 1 is English; anything else, a missing key or no number included, is Chinese.
Language languageFromStoredNumber(const QVariant &stored)
{
    return stored.toInt() == 1 ? Language::English : Language::Chinese;
}
} // namespace

PreferencesController::PreferencesController(QMainWindow *window, Ui::MainWindow *form, const ScanBuffers &scan,
                                             QObject *parent)
    : QObject(parent)
    , window_(window)
    , ui(form)
    , scan_(scan)
{
}

StoredPreferences PreferencesController::restore()
{
    QSettings settings(Organization, Application);
    StoredPreferences stored;
    stored.language = languageFromStoredNumber(settings.value(LanguageKey));
    // Each restore checks its data and changes nothing when it is not a saved state.
    window_->restoreGeometry(settings.value(GeometryKey).toByteArray());
    stored.layoutRestored = window_->restoreState(settings.value(WindowStateKey).toByteArray(), WindowStateVersion);
    ui->splitter->restoreState(settings.value(SplitterKey).toByteArray());
    ui->splitter_2->restoreState(settings.value(Splitter2Key).toByteArray());
    stored.displayStyle = settings.value(DisplayStyleKey, 0).toInt();
    // What is no transport or no port keeps the default.
    stored.connection.ethernetMode = settings.value(EthernetModeKey, 0).toInt() == 1 ? 1 : 0;
    bool portOk = false;
    const int port = settings.value(SensorPortKey, 8080).toInt(&portOk);
    stored.connection.sensorPort = portOk && port >= 1 && port <= 65535 ? port : 8080;
    stored.connection.autoReconnect = settings.value(AutoReconnectKey, false).toBool();
    return stored;
}

void PreferencesController::showMainDocks(bool layoutRestored)
{
    ui->EditionControlDock->show();
    ui->Edition->setChecked(true);
    const struct {
        QDockWidget *dock;
        QAction *action;
    } kept[] = {{ui->DataTableDock, ui->DataTable}, {ui->SensorSettingDock, ui->SensorSetting}};
    for (const auto &k : kept) {
        if (!layoutRestored)
            k.dock->show();
        k.action->setChecked(!k.dock->isHidden());
    }
}

void PreferencesController::write(Language displayLanguage, const ConnectionPreferences &connection)
{
    QSettings settings(Organization, Application);
    settings.setValue(LanguageKey, storedLanguageNumber(displayLanguage));
    settings.setValue(GeometryKey, window_->saveGeometry());
    settings.setValue(WindowStateKey, window_->saveState(WindowStateVersion));
    settings.setValue(SplitterKey, ui->splitter->saveState());
    settings.setValue(Splitter2Key, ui->splitter_2->saveState());
    const int style = scan_.DisplayMode;
    settings.setValue(DisplayStyleKey, style >= 0 && style <= 2 ? style : 0);
    settings.setValue(EthernetModeKey, connection.ethernetMode);
    settings.setValue(SensorPortKey, connection.sensorPort);
    settings.setValue(AutoReconnectKey, connection.autoReconnect);
}

} // namespace fieldsmith
