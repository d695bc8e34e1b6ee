/*
 * Funnels the edit signals of the tables, the edit control and the view, and the field changes of
 * the parameter dock, into one slot, noteChange(). That slot only arms a timer, and the timer's
 * timeout is what emits changed(). The sources are connected once, in the constructor, so they
 * must exist by then.
 */
#include "design_change_watch.h"

#include "area_editing_controller.h"
#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "view_window.h"

#include <QComboBox>
#include <QSpinBox>
#include <QWidget>

namespace fieldsmith {

DesignChangeWatch::DesignChangeWatch(AreaEditingController *editing, ViewWindow *view, QWidget *parameterDock,
                                     QObject *parent)
    : QObject(parent)
{
    // A single shot with interval 0 fires on the event loop's next turn, not inside the signal
    // that armed it.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &DesignChangeWatch::changed);

    connect(editing->areaTable(), &AREA_TABLE::EditAreaDataSignal, this, &DesignChangeWatch::noteChange);
    connect(editing->coordTable(), &COORD_TABLE::CoordTableEditSignal, this, &DesignChangeWatch::noteChange);
    connect(editing->editControl(), &EDIT_CONTROL::EditControlShapeChangeSignal, this, &DesignChangeWatch::noteChange);
    connect(editing->editControl(), &EDIT_CONTROL::EditControlParaChangeSignal, this, &DesignChangeWatch::noteChange);
    connect(view, &ViewWindow::ReleasePointItem, this, &DesignChangeWatch::noteChange);
    connect(view, &ViewWindow::MouseReleaseSignal, this, &DesignChangeWatch::noteChange);
    connect(view, &ViewWindow::AddCenterPointItem, this, &DesignChangeWatch::noteChange);
    connect(view, &ViewWindow::DeletePointItem, this, &DesignChangeWatch::noteChange);
    // The dock writes a changed field into the parameters itself; which of its connections runs
    // first does not matter, since the report waits for the loop.
    for (QComboBox *combo : parameterDock->findChildren<QComboBox *>())
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &DesignChangeWatch::noteChange);
    // findChildren() searches all levels below the dock, but only at this moment: a field created
    // later is not watched.
    for (QSpinBox *spin : parameterDock->findChildren<QSpinBox *>())
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &DesignChangeWatch::noteChange);
}

void DesignChangeWatch::noteChange()
{
    // Further edits before the timer fires join the report already pending: three signals from one
    // drag step give one changed().
    if (!pending_.isActive())
        pending_.start();
}

} // namespace fieldsmith
