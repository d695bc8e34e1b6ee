#pragma once

#include <QObject>
#include <QTimer>

class QWidget;
class ViewWindow;

namespace fieldsmith {

class AreaEditingController;

// Notices every edit of the design the window holds, whatever made it: the group list's
// operations with Undo and Redo, typed vertices, shapes, area parameters and case channels,
// dragged, added and deleted handles, and the parameter dock's fields. It reports once, after the
// event that made the edit has been handled, so every view and the undo history have taken it.
class DesignChangeWatch : public QObject {
    Q_OBJECT
public:
    // `parameterDock` holds the fields of the sensor's configuration words. Nothing is owned.
    DesignChangeWatch(AreaEditingController *editing, ViewWindow *view, QWidget *parameterDock, QObject *parent);

public slots:
    // Something may have changed the design: changed() follows once control returns to the loop.
    void noteChange();

signals:
    void changed();

private:
    QTimer pending_;
};

} // namespace fieldsmith
