#pragma once

#include "language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace fieldsmith {

// The Chinese translator on the application while it lives, as the language switch installs it.
class ChineseTexts {
public:
    explicit ChineseTexts(bool on = true)
        : on_(on)
    {
        if (on_)
            QCoreApplication::installTranslator(&chineseTranslator());
    }
    ~ChineseTexts()
    {
        if (on_)
            QCoreApplication::removeTranslator(&chineseTranslator());
    }
    ChineseTexts(const ChineseTexts &) = delete;
    ChineseTexts &operator=(const ChineseTexts &) = delete;

private:
    bool on_;
};

} // namespace fieldsmith
