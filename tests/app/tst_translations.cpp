// Every text marked for translation has its Chinese text: in the committed .ts files, in copies
// freshly brought in step with the sources (a text added to the code but not to a .ts file shows
// up there as unfinished), and in the translator compiled into the program.
#include "language.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One entry of a .ts file as readTs collects it; context, source and comment together identify a
// text, and lostTexts matches on these three.
struct Message {
    QString file;
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;  // "", "unfinished", "vanished", "obsolete"
};

// Walks the XML once, carrying the latest context name into each message that follows it. On a
// read or parse error it sets `error` and still returns the messages gathered so far; on success
// `error` is left untouched, so callers pass in an empty string.
QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starting from a fresh Message keeps the comment of an earlier entry from leaking
            // into one that has none.
            message = Message{QFileInfo(path).fileName(), context, {}, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attribute has to be taken before readElementText, which moves the reader on to
            // the closing tag.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            // The translation element completes an entry, so source and comment must come before
            // it, and a message without that element is not returned.
            out << message;
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

// "file | context | source" of every live message without a finished Chinese text.
QStringList untranslated(const QString &folder, int *live)
{
    QStringList missing;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    // Without this entry a wrong or empty folder would give an empty list and look fully
    // translated.
    if (files.isEmpty())
        missing << QStringLiteral("no .ts files in ") + folder;
    for (const QString &name : files) {
        QString error;
        const QList<Message> messages = readTs(QDir(folder).filePath(name), &error);
        if (!error.isEmpty())
            missing << error;
        for (const Message &m : messages) {
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                continue;
            // Adds to the caller's counter, which must therefore start at 0. Texts still lacking a
            // translation are counted too.
            ++*live;
            // Text marked unfinished counts as missing even when it holds a suggestion, and so
            // does a translation of nothing but white space.
            if (m.type == QLatin1String("unfinished") || m.translation.trimmed().isEmpty())
                missing << m.file + QStringLiteral(" | ") + m.context + QStringLiteral(" | ") + m.source;
        }
    }
    return missing;
}

// "file | context | source" of every live text of `committed` that lupdate, run over the sources
// into `fresh`, no longer finds: the code stopped marking it in a way lupdate reads, and the next
// lupdate run would drop its translation from the program.
QStringList lostTexts(const QString &committed, const QString &fresh)
{
    QStringList lost;
    const QStringList files = QDir(committed).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QString error;
        const QList<Message> before = readTs(QDir(committed).filePath(name), &error);
        // Both reads share `error`: a file absent from `fresh` fails to open here and is reported
        // as lost. If both reads fail, the message of this second one is kept.
        const QList<Message> after = readTs(QDir(fresh).filePath(name), &error);
        if (!error.isEmpty())
            lost << error;
        for (const Message &a : after) {
            if (a.type != QLatin1String("vanished") && a.type != QLatin1String("obsolete"))
                continue;
            // Being vanished in the fresh copy is not enough: the same text must still be live in
            // the committed file. A text vanished in both was dropped earlier and is not reported.
            for (const Message &b : before) {
                if (b.context == a.context && b.source == a.source && b.comment == a.comment
                    && b.type != QLatin1String("vanished") && b.type != QLatin1String("obsolete"))
                    lost << name + QStringLiteral(" | ") + a.context + QStringLiteral(" | ") + a.source;
            }
        }
    }
    return lost;
}

} // namespace

// Qt Test runs each private slot as a test of its own, in the order declared.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void committedFilesAreComplete();
    void filesInStepWithTheSourcesAreComplete();
    void sourcesStillMarkEveryTranslatedText();
    void compiledTranslatorHasEveryText();
    void readerSeesAnUnfinishedText();
};

void TestTranslations::committedFilesAreComplete()
{
    int live = 0;
    const QStringList missing = untranslated(QStringLiteral(FIELDSMITH_TS_DIR), &live);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // An empty list of missing texts proves nothing if hardly any text was read, so a minimum
    // number of live messages is required as well.
    QVERIFY(live > 100);
}

void TestTranslations::filesInStepWithTheSourcesAreComplete()
{
    // An unset variable and an empty one both read as an empty string, and both skip the test.
    const QString fresh = qEnvironmentVariable("FIELDSMITH_FRESH_TS_DIR");
    if (fresh.isEmpty())
        QSKIP("run through CTest, which brings copies of the .ts files in step first");
    int live = 0;
    const QStringList missing = untranslated(fresh, &live);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("texts without a Chinese translation (run the lupdate "
                                                          "target and translate them):\n")
                                           + missing.join(QLatin1Char('\n'))));
    QVERIFY(live > 100);
}

void TestTranslations::sourcesStillMarkEveryTranslatedText()
{
    const QString fresh = qEnvironmentVariable("FIELDSMITH_FRESH_TS_DIR");
    if (fresh.isEmpty())
        QSKIP("run through CTest, which brings copies of the .ts files in step first");
    const QStringList lost = lostTexts(QStringLiteral(FIELDSMITH_TS_DIR), fresh);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("translated texts that lupdate no longer finds in the "
                                                       "sources:\n")
                                        + lost.join(QLatin1Char('\n'))));
}

void TestTranslations::compiledTranslatorHasEveryText()
{
    // The translator is queried directly, so the result does not depend on which language the
    // application currently shows.
    QTranslator &chinese = fieldsmith::chineseTranslator();
    QStringList wrong;
    const QStringList files =
        QDir(QStringLiteral(FIELDSMITH_TS_DIR)).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QString error;
        const QList<Message> messages = readTs(QDir(QStringLiteral(FIELDSMITH_TS_DIR)).filePath(name), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const Message &m : messages) {
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                continue;
            // Held in a variable of its own because the call below takes a raw pointer into it,
            // which must stay valid until translate returns.
            const QByteArray comment = m.comment.toUtf8();
            const QString got = chinese.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                                                  comment.isEmpty() ? nullptr : comment.constData());
            // A text the translator does not know comes back as a null string, which differs from
            // any non-empty translation and lands in the list. Qt treats null and empty strings as
            // equal, so an entry with an empty translation passes here; committedFilesAreComplete
            // catches that one.
            if (got != m.translation)
                wrong << m.context + QStringLiteral(" | ") + m.source + QStringLiteral(" -> ") + got;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Checks the checker itself: feeds untranslated a small file with one entry of each kind, so that
// the tests above cannot pass merely because the reader overlooks unfinished texts.
void TestTranslations::readerSeesAnUnfinishedText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("x_zh_CN.ts")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>A</name>
    <message><source>Done</source><translation>完成</translation></message>
    <message><source>New</source><translation type="unfinished"></translation></message>
    <message><source>Guessed</source><translation type="unfinished">猜</translation></message>
    <message><source>Empty</source><translation></translation></message>
    <message><source>Gone</source><translation type="vanished">走</translation></message>
</context>
</TS>
)");
    // Closing flushes the text to disk before untranslated opens the same file by its path.
    file.close();
    int live = 0;
    // The entries come in file order. Done is finished and Gone is vanished, so neither is listed.
    QCOMPARE(untranslated(dir.path(), &live),
             (QStringList{"x_zh_CN.ts | A | New", "x_zh_CN.ts | A | Guessed", "x_zh_CN.ts | A | Empty"}));
    // Of the five messages Done, New, Guessed and Empty are live; Gone is skipped before the
    // counter is raised.
    QCOMPARE(live, 4);
}

FIELDSMITH_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
