#pragma once

#include "design.h"

#include <QLabel>
#include <QString>

class QStatusBar;

namespace fieldsmith {

// The status bar's permanent field for the file in view: the name of the file the design was
// opened from or last saved to ("Untitled" for none), and a mark while the design differs from
// what that file holds. The mark compares whole designs, so an Undo back to the saved state
// clears it and an edit the wire would round away still sets it.
class DesignFileField : public QLabel {
    Q_OBJECT
public:
    explicit DesignFileField(QStatusBar *statusBar);

    // The design now stands as `fileName` holds it; empty for a design with no file, which then
    // counts as unchanged while it equals `design`.
    void setSaved(const QString &fileName, const Design &design);
    // Compares `current` with the saved design and shows the mark.
    void showDesign(const Design &current);

    const QString &fileName() const { return fileName_; }
    bool unsaved() const { return unsaved_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QString fileName_;
    Design saved_;
    bool unsaved_ = false;
};

} // namespace fieldsmith
