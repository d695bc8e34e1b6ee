#include "design_file_field.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStatusBar>

namespace fieldsmith {

DesignFileField::DesignFileField(QStatusBar *statusBar)
    : QLabel(statusBar)
{
    setObjectName(QStringLiteral("DesignFileField"));
    setTextFormat(Qt::PlainText);
    statusBar->addPermanentWidget(this);
    retranslate();
}

void DesignFileField::setSaved(const QString &fileName, const Design &design)
{
    fileName_ = fileName;
    saved_ = design;
    unsaved_ = false;
    retranslate();
}

void DesignFileField::showDesign(const Design &current)
{
    const bool unsaved = current != saved_;
    if (unsaved == unsaved_)
        return;
    unsaved_ = unsaved;
    retranslate();
}

void DesignFileField::retranslate()
{
    const QString name = fileName_.isEmpty() ? tr("Untitled") : QFileInfo(fileName_).fileName();
    const QString where = fileName_.isEmpty() ? tr("Not saved to a file yet") : QDir::toNativeSeparators(fileName_);
    if (unsaved_) {
        setText(tr("%1 *", "file name with unsaved changes").arg(name));
        setToolTip(tr("%1\nUnsaved changes").arg(where));
    } else {
        setText(name);
        setToolTip(where);
    }
}

void DesignFileField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QLabel::changeEvent(event);
}

} // namespace fieldsmith
