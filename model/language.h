#pragma once

#include <QList>
#include <QString>

class QObject;
class QTranslator;

namespace fieldsmith {

enum class Language { English = 0, Chinese = 1 };

// The Chinese texts of the whole program (compiled from translations/*.ts and embedded).
// Loaded on first use; LanguageSwitch installs it on the application.
QTranslator &chineseTranslator();

// The one place that installs or removes the Chinese translator. Installing or removing it sends
// QEvent::LanguageChange, on which forms and dialogs retranslate; the switch delivers that event
// before it returns, so every text is in the new language when apply() is done.
class LanguageSwitch {
public:
    // `inOrder` hear of the change first, one after the other in the order given; every other
    // window hears of it afterwards.
    void apply(Language language, const QList<QObject *> &inOrder = {});
    Language language() const { return language_; }

private:
    Language language_ = Language::English;
};

} // namespace fieldsmith
