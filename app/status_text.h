#pragma once

#include <QLabel>
#include <QString>

#include <functional>

class QStatusBar;

namespace fieldsmith {

// The status bar's message ("Connecting to …", "Disconnected", "Open error", the coordinate
// read-out …) in a label of its own. A message stays until the next one: the menus' status tips
// only cover it while the pointer is on an entry. A message is kept as the function that words
// it, so a language switch words it again in the new language.
class StatusText : public QLabel {
    Q_OBJECT
public:
    // Adds itself to `statusBar`, left of the permanent fields, taking the free width.
    explicit StatusText(QStatusBar *statusBar);

    // Shows what `wording` returns now and after every language switch.
    void showMessage(std::function<QString()> wording);
    // A text that reads the same in both languages.
    void showMessage(const QString &text);
    void clearMessage();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::function<QString()> wording_;
};

} // namespace fieldsmith
