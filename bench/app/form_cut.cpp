// Writes a Qt Designer form with some of its widgets emptied: each widget named keeps its own
// properties and attributes (a page keeps its tab title) but loses its layout and every widget
// inside it. The start-up benchmark builds the window's form with what the first paint does not
// show cut away this way.
//
//   bench_form_cut IN.ui OUT.ui NAME[,NAME...]
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_form_cut IN.ui OUT.ui NAME[,NAME...]\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bench_form_cut: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QSet<QString> wanted;
    for (const QString &name : QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','), Qt::SkipEmptyParts))
        wanted.insert(name);

    QXmlStreamReader reader(&in);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    // Depth of the element being read; where a cut widget's direct children sit; how deep the
    // subtree being dropped started (0: nothing is being dropped).
    int depth = 0;
    QVector<int> cutChildDepths;
    int droppingFrom = 0;
    QSet<QString> found;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (droppingFrom)
                continue;
            const bool childOfCut = !cutChildDepths.isEmpty() && cutChildDepths.last() == depth;
            if (childOfCut && (reader.name() == QLatin1String("layout") || reader.name() == QLatin1String("widget"))) {
                droppingFrom = depth;
                continue;
            }
            writer.writeCurrentToken(reader);
            const QString name = reader.attributes().value(QLatin1String("name")).toString();
            if (reader.name() == QLatin1String("widget") && wanted.contains(name)) {
                found.insert(name);
                cutChildDepths.append(depth + 1);
            }
        } else if (reader.isEndElement()) {
            const int ending = depth--;
            if (droppingFrom) {
                if (ending == droppingFrom)
                    droppingFrom = 0;
                continue;
            }
            if (!cutChildDepths.isEmpty() && cutChildDepths.last() == ending + 1)
                cutChildDepths.removeLast();
            writer.writeCurrentToken(reader);
        } else if (!droppingFrom && !reader.isStartDocument() && !reader.isEndDocument()
                   && !reader.isWhitespace()) {
            writer.writeCurrentToken(reader);
        } else if (reader.isStartDocument()) {
            writer.writeStartDocument();
        } else if (reader.isEndDocument()) {
            writer.writeEndDocument();
        }
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "bench_form_cut: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (found.size() != wanted.size()) {
        for (const QString &name : wanted - found)
            std::fprintf(stderr, "bench_form_cut: no widget named %s\n", qPrintable(name));
        return 1;
    }
    return 0;
}
