/*
 * Shows a design's origin as a label in the status bar, with the longer wording in the tooltip.
 * showOrigin() stores the parts, and retranslate() builds both texts from them, so a language
 * change can word them again without the caller.
 */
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
    // Gives the field its "Untitled" text before any origin has been shown.
    retranslate();
}

void DesignFileField::showOrigin(const DesignOrigin &origin, bool unsaved)
{
    kind_ = origin.kind;
    name_ = origin.name;
    readAt_ = origin.readAt;
    unsaved_ = unsaved;
    retranslate();
}

QString DesignFileField::fileName() const
{
    return kind_ == DesignOrigin::Kind::File ? name_ : QString();
}

void DesignFileField::retranslate()
{
    QString name;
    QString where;
    switch (kind_) {
    case DesignOrigin::Kind::None:
        name = tr("Untitled");
        where = tr("Not saved to a file yet");
        break;
    case DesignOrigin::Kind::File:
        // The label gets the bare name and the tooltip the full path: "/work/hall.dat" shows as
        // "hall.dat", or "hall.dat *" while unsaved.
        name = QFileInfo(name_).fileName();
        where = QDir::toNativeSeparators(name_);
        break;
    case DesignOrigin::Kind::Sensor:
        name = tr("%1 (read %2)", "sensor URL, time of the read").arg(name_, readAt_.toString(QStringLiteral("HH:mm")));
        where = tr("Read from the sensor at %1; not saved to a file yet").arg(name_);
        break;
    }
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
    // The base class still needs the event, whatever its type.
    QLabel::changeEvent(event);
}

} // namespace fieldsmith
