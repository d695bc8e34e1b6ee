// Turns a manual written in Markdown into a PDF with Qt's own PDF writer:
//   make_manual <source.md> <output.pdf> <font family>[,<fallback family>...]
// Fails when a font is not installed or none of them has a character of the text, so a manual
// with missing glyphs never leaves the build.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "make_manual: %s\n", qPrintable(message));
    return 1;
}

// The first character of `text` that none of `fonts` can draw, or 0.
uint firstMissing(const QString &text, const QList<QRawFont> &fonts)
{
    for (uint c : text.toUcs4()) {
        if (c < 0x20)
            continue;
        if (std::none_of(fonts.begin(), fonts.end(), [c](const QRawFont &f) { return f.supportsCharacter(c); }))
            return c;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: make_manual <source.md> <output.pdf> <font family>[,<fallback>...]"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[1], source.errorString()));
    const QString text = QString::fromUtf8(source.readAll());

    const QStringList families = args[3].split(QLatin1Char(','));
    QList<QRawFont> fonts;
    for (const QString &family : families) {
        const QFont one(family, 10);
        if (QFontInfo(one).family() != family)
            return fail(QStringLiteral("the font \"%1\" is not installed (scripts/install-deps.sh)").arg(family));
        fonts << QRawFont::fromFont(one);
    }
    if (const uint missing = firstMissing(text, fonts))
        return fail(QStringLiteral("none of the fonts \"%1\" has a glyph for U+%2")
                        .arg(args[3])
                        .arg(missing, 4, 16, QLatin1Char('0')));
    QFont font(families.first(), 10);
    font.setFamilies(families);

    QTextDocument document;
    document.setDefaultFont(font);
    document.setMarkdown(text);
    const QString title = text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('#')).trimmed();

    // Written beside the target first, so a failed run leaves no half-written manual behind.
    const QString partial = args[2] + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Fieldsmith"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        writer.setResolution(300);
        document.print(&writer);
    }
    if (QFileInfo(partial).size() == 0)
        return fail(QStringLiteral("nothing was written to %1").arg(partial));
    QFile::remove(args[2]);
    if (!QFile::rename(partial, args[2]))
        return fail(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
