#include "user_prompts.h"

#include <QtGlobal>

namespace fieldsmith {

namespace {
// Used only when nothing was installed: never blocks, and says so.
class MissingPrompts final : public UserPrompts {
public:
    void about(QWidget *, const QString &t, const QString &) override { complain(t); }
    void warning(QWidget *, const QString &t, const QString &) override { complain(t); }
    void critical(QWidget *, const QString &t, const QString &) override { complain(t); }
    void information(QWidget *, const QString &t, const QString &) override { complain(t); }
    // Nobody was asked, so nothing may go ahead: the last button is the one that declines
    // (Cancel), and without buttons there is no choice at all.
    int question(QWidget *, const QString &t, const QString &, const QStringList &buttons) override
    {
        complain(t);
        return buttons.isEmpty() ? -1 : buttons.size() - 1;
    }
    QString openFileName(QWidget *, const QString &c, const QString &, const QString &) override
    {
        complain(c);
        return {};
    }
    QString saveFileName(QWidget *, const QString &c, const QString &, const QString &) override
    {
        complain(c);
        return {};
    }

private:
    static void complain(const QString &title)
    {
        qWarning("fieldsmith: no UserPrompts installed for \"%s\"", qPrintable(title));
    }
};

MissingPrompts missing;
UserPrompts *installed = nullptr;
} // namespace

UserPrompts &prompts()
{
    return installed ? *installed : static_cast<UserPrompts &>(missing);
}

UserPrompts *setPrompts(UserPrompts *p)
{
    UserPrompts *previous = installed;
    installed = p;
    return previous;
}

} // namespace fieldsmith
