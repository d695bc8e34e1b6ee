#pragma once

#include "user_prompts.h"

namespace fieldsmith {

// Answers every prompt at once without showing or keeping anything: for benchmarks and fuzz
// targets that drive the link through thousands of messages.
class QuietPrompts final : public UserPrompts {
public:
    void about(QWidget *, const QString &, const QString &) override {}
    void warning(QWidget *, const QString &, const QString &) override {}
    void critical(QWidget *, const QString &, const QString &) override {}
    void information(QWidget *, const QString &, const QString &) override {}
    int question(QWidget *, const QString &, const QString &, const QStringList &) override { return 0; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

} // namespace fieldsmith
