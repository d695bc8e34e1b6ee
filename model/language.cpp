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

void LanguageSwitch::apply(Language language, const QList<QObject *> &inOrder)
{
    QTranslator &chinese = chineseTranslator();
    // Removing first keeps the translator installed once, whatever was applied before.
    QCoreApplication::removeTranslator(&chinese);
    if (language == Language::Chinese)
        QCoreApplication::installTranslator(&chinese);
    language_ = language;
    for (QObject *receiver : inOrder) {
        // The application has posted the change to every window; these get theirs now instead.
        QCoreApplication::removePostedEvents(receiver, QEvent::LanguageChange);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(receiver, &change);
    }
    // Deliver the rest now too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace fieldsmith
