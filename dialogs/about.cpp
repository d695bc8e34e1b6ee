/*
 * Fills a form with the logo, the version and the release notes, and fills the texts again when
 * the language changes. The constructor and `changeEvent` share the two show functions, which
 * replace what is there, so they can run any number of times.
 */
#include "about.h"

#include "ui_about.h"
#include "version.h"

#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QTextCursor>

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::About)
{
    // Creates the widgets that `ui` points to, so it has to come before every other use of them.
    ui->setupUi(this);
    showVersion();
    setWindowModality(Qt::ApplicationModal);
    ui->label_logo->setPixmap(QPixmap(QStringLiteral(":images/radar")));
    ui->NoteMessage->setEnabled(false);
    QFont notes(QStringLiteral("Times"), 10);
    notes.setWeight(87);
    ui->NoteMessage->setFont(notes);
    connect(ui->Button_Close, &QPushButton::clicked, this, &QWidget::close);
    showReleaseNotes();
}

About::~About()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    // The delete belongs in this file, where the full type from ui_about.h is known.
    delete ui;
}

void About::showVersion()
{
    ui->label_Ver->setText(tr("Version: %1").arg(QLatin1String(fieldsmith::ProgramVersion)));
}

// One line per note, in the order they were written.
void About::showReleaseNotes()
{
    // Without this, a language change would add a second set of notes below the first.
    ui->NoteMessage->clear();
    const QStringList notes{
        tr("Version: 1.3.0:"),
        tr("    Product Release"),
        tr("Increase the channel auto-switching function in monitor mode to optimize the graphical display interface."),
        tr("Increase the Ethernet mode and increase the Ethernet version. The laser scanning frequency can be adjusted."),
        tr("Increase noise filter level setting"),
        tr("Add multiple graphic display methods: area, point cloud, line segment."),
        tr("Solve the problem that over protection is easy to trigger."),
        tr("Zoom in the window to observe millimeter accuracy."),
        tr("Solve the pop-up window caused by the incompatibility of the runtime version."),
        tr("Adding the sensor IP address can be all configured, and the sensor software version is V1.9 or higher."),
    };
    for (const QString &line : notes)
        ui->NoteMessage->append(line);
    // Appending leaves the view at the last note; the reader starts at the version line.
    ui->NoteMessage->moveCursor(QTextCursor::Start);
}

void About::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Comes before the other two because it puts the form's own texts back, which could
        // overwrite the version label if it ran last.
        ui->retranslateUi(this);
        showVersion();
        showReleaseNotes();
    }
    QDialog::changeEvent(event);
}
