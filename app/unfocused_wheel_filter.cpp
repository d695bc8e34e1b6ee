#include "unfocused_wheel_filter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

namespace fieldsmith {

void UnfocusedWheelFilter::guardFields(QWidget *area)
{
    QList<QWidget *> fields;
    for (QComboBox *box : area->findChildren<QComboBox *>())
        fields << box;
    for (QAbstractSpinBox *box : area->findChildren<QAbstractSpinBox *>())
        fields << box;
    for (QWidget *field : fields) {
        // With the default wheel focus the first turn would focus the field and change it.
        field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(this);
    }
}

bool UnfocusedWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->hasFocus())
        return false;
    // Ignored and filtered, the event goes on to the parents: the dock's scroll area scrolls.
    event->ignore();
    return true;
}

} // namespace fieldsmith
