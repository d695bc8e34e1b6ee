#pragma once

#include "language.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace fieldsmith {

// Edit > App Settings: the program's own settings in one place, the language of its texts and how
// the live scan is drawn. The window applies them when the dialog is accepted.
class AppSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AppSettingsDialog(QWidget *parent = nullptr);

    // `displayStyle`: 0 graph, 1 cloud, 2 line.
    void setValues(Language language, int displayStyle);
    Language language() const;
    int displayStyle() const;

    QComboBox *languageBox() const { return language_; }
    QComboBox *displayBox() const { return display_; }
    QDialogButtonBox *buttons() const { return buttons_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *languageLabel_;
    QLabel *displayLabel_;
    QComboBox *language_;
    QComboBox *display_;
    QDialogButtonBox *buttons_;
};

} // namespace fieldsmith
