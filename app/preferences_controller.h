#pragma once

#include "language.h"

#include <QObject>
#include <QString>

class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

struct ScanBuffers;

// How the window reaches a sensor over Ethernet, and whether it reopens a lost one by itself.
struct ConnectionPreferences {
    int ethernetMode = 0;  // 0 TCP, 1 UDP
    int sensorPort = 8080;
    bool autoReconnect = false;
};

// What the preferences ask the window to apply once its layout is restored.
struct StoredPreferences {
    Language language = Language::Chinese;
    int displayStyle = 0;  // as stored: 1 cloud, 2 line, anything else graph
    // The window's dock layout came from the store: the docks have the sizes they were closed at.
    bool layoutRestored = false;
    ConnectionPreferences connection;
};

// The preferences kept between runs in the platform's settings store: language, window geometry
// and dock layout, the edit dock's two splitters, the display style of the live scan, and the
// Ethernet transport, port and automatic reconnect.
class PreferencesController : public QObject {
    Q_OBJECT
public:
    static const QString Organization;  // "LaserSensor"
    static const QString Application;   // "Parameters"

    // The window, its form and the scan record are not owned.
    PreferencesController(QMainWindow *window, Ui::MainWindow *form, const ScanBuffers &scan, QObject *parent);

    // Restores geometry, window state and splitters (missing or invalid data leaves the layout
    // as it is) and returns the language and display style to apply.
    StoredPreferences restore();
    // The edit dock is always shown: hiding it is monitoring, a mode and no layout. The data table
    // and sensor docks are shown at a first start; a restored layout keeps them as the user left
    // them, and their View entries follow.
    void showMainDocks(bool layoutRestored);
    void write(Language displayLanguage, const ConnectionPreferences &connection);

private:
    QMainWindow *window_;
    Ui::MainWindow *ui;
    const ScanBuffers &scan_;
};

} // namespace fieldsmith
