#pragma once

#include <QObject>

class QWidget;

namespace fieldsmith {

// Keeps the mouse wheel from changing a combo box or spin box the user is only scrolling past:
// over a field without the focus the wheel scrolls what holds it; a focused field still takes it.
class UnfocusedWheelFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every combo box and spin box inside `area`: the wheel no longer gives them the focus, and
    // this filter watches them.
    void guardFields(QWidget *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace fieldsmith
