#pragma once

#include "design_history.h"

#include <QLabel>
#include <QString>

class QStatusBar;

namespace fieldsmith {

// The status bar's permanent field for where the design in view comes from: the file it was
// opened from or last saved to, the sensor it was read from ("tcp://127.0.0.1:8080 (read 14:05)"),
// or "Untitled"; and a mark while the design differs from what came from there. The window's one
// answer to "is there unsaved work?" sets the mark, which the questions ask too.
class DesignFileField : public QLabel {
    Q_OBJECT
public:
    explicit DesignFileField(QStatusBar *statusBar);

    void showOrigin(const DesignOrigin &origin, bool unsaved);

    // The file's path; empty when the design comes from no file.
    QString fileName() const;
    bool unsaved() const { return unsaved_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    DesignOrigin::Kind kind_ = DesignOrigin::Kind::None;
    QString name_;
    QTime readAt_;
    bool unsaved_ = false;
};

} // namespace fieldsmith
