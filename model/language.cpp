#include "language.h"

#include "resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace fieldsmith {

QTranslator &chineseTranslator()
{
    static QTranslator *translator = [] {
        initResources();
        auto *t = new QTranslator;
        if (!t->load(QStringLiteral(":/i18n/fieldsmith_zh_CN.qm")))
            qWarning("fieldsmith: the Chinese translation is missing from the resources");
        return t;
    }();
    return *translator;
}

void LanguageSwitch::apply(Language language)
{
    QTranslator &chinese = chineseTranslator();
    // Removing first keeps the translator installed once, whatever was applied before.
    QCoreApplication::removeTranslator(&chinese);
    if (language == Language::Chinese)
        QCoreApplication::installTranslator(&chinese);
    language_ = language;
    // The application posts the change to every top-level widget; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace fieldsmith
