/*
 * Holds the message as a function and sets the label from its result. A plain text is wrapped in
 * such a function and a cleared message is an empty one, so a language switch has one thing to
 * call again.
 */
#include "status_text.h"

#include <QEvent>
#include <QStatusBar>

namespace fieldsmith {

StatusText::StatusText(QStatusBar *statusBar)
    : QLabel(statusBar)
{
    setObjectName(QStringLiteral("StatusText"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long message is cut, never widens the window.
    setMinimumWidth(1);
    statusBar->addWidget(this, 1);
}

void StatusText::showMessage(std::function<QString()> wording)
{
    wording_ = std::move(wording);
    setText(wording_ ? wording_() : QString());
}

void StatusText::showMessage(const QString &text)
{
    showMessage([text] { return text; });
}

void StatusText::clearMessage()
{
    showMessage(std::function<QString()>());
}

void StatusText::changeEvent(QEvent *event)
{
    // Calling an empty std::function throws, so a cleared label is left alone.
    if (event->type() == QEvent::LanguageChange && wording_)
        setText(wording_());
    QLabel::changeEvent(event);
}

} // namespace fieldsmith
