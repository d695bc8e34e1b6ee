/*
 * Offers a choice of language and live scan style, held only in the two combo boxes; nothing is
 * applied or stored here. A caller sets the current values with `setValues`, shows the dialog and
 * reads the getters once it is accepted. The visible texts, apart from the language names, are set
 * in `retranslate`, both at construction and on a language change.
 */
#include "app_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fieldsmith {

AppSettingsDialog::AppSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , languageLabel_(new QLabel(this))
    , displayLabel_(new QLabel(this))
    , language_(new QComboBox(this))
    , display_(new QComboBox(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("AppSettingsDialog"));
    language_->setObjectName(QStringLiteral("AppSettingsLanguage"));
    display_->setObjectName(QStringLiteral("AppSettingsDisplay"));
    // Each language is named in its own words, as the Language menu names it.
    language_->addItem(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"), int(Language::Chinese));  // 中文
    language_->addItem(QStringLiteral("English"), int(Language::English));
    // Empty places for the three styles. `retranslate` only renames existing items, so they must
    // be there before it is called at the end.
    for (int i = 0; i < 3; ++i)
        display_->addItem(QString());
    auto *form = new QFormLayout;
    form->addRow(languageLabel_, language_);
    form->addRow(displayLabel_, display_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslate();
}

void AppSettingsDialog::setValues(Language language, int displayStyle)
{
    // Looked up by the stored value, so the order of the list is free. A language that is not
    // listed gives index -1, which leaves nothing selected.
    language_->setCurrentIndex(language_->findData(int(language)));
    // A style outside 0 to 2, such as 3 or -1, falls back to 0.
    display_->setCurrentIndex(displayStyle >= 0 && displayStyle <= 2 ? displayStyle : 0);
}

Language AppSettingsDialog::language() const
{
    return Language(language_->currentData().toInt());
}

int AppSettingsDialog::displayStyle() const
{
    // The position is the value here, unlike the language: reordering the three items would change
    // what a returned number means.
    return display_->currentIndex();
}

void AppSettingsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Renaming the items in place keeps the selection, so a language change while the dialog is open
// does not lose the user's choice.
void AppSettingsDialog::retranslate()
{
    setWindowTitle(tr("App Settings"));
    languageLabel_->setText(tr("Language"));
    displayLabel_->setText(tr("Live scan"));
    // As the Display menu names the three.
    display_->setItemText(0, tr("Disp Graph"));
    display_->setItemText(1, tr("Disp Cloud"));
    display_->setItemText(2, tr("Disp Line"));
    // `button` gives null for a button the box lacks, so these two lines depend on the constructor
    // asking for Ok and Cancel.
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

} // namespace fieldsmith
