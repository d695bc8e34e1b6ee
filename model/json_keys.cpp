/*
 * Finds a repeated object key by scanning the raw JSON text once, with a stack holding one level
 * per open object or array. Each object level collects its own keys, and the stack also yields the
 * path of the first repeat. The scan checks no syntax, so the text must already have parsed.
 */
#include "json_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QVector>

namespace fieldsmith {

namespace {
struct Level {
    bool object = false;
    bool expectKey = false;  // objects: the next string is a key
    QString key;             // objects: the key of the value being read
    int index = 0;           // arrays: the index of the value being read
    QSet<QString> keys;
};

QString pathOf(const QVector<Level> &levels, const QString &last)
{
    QString path;
    for (int i = 0; i < levels.size(); ++i) {
        const Level &l = levels[i];
        // The innermost object adds no key of its own, since its key field still names the
        // previous member; `last` takes that place.
        if (!l.object)
            path += QStringLiteral("[%1]").arg(l.index);
        else if (i + 1 < levels.size())
            path += (path.isEmpty() ? QString() : QStringLiteral(".")) + l.key;
    }
    return path.isEmpty() ? last : path + QLatin1Char('.') + last;
}
} // namespace

QString duplicateJsonKey(const QByteArray &json)
{
    QVector<Level> levels;
    const int n = json.size();
    for (int i = 0; i < n; ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            Level l;
            l.object = c == '{';
            l.expectKey = l.object;
            levels.append(l);
        } else if (c == '}' || c == ']') {
            // The key set goes with its level, so sibling objects may use the same names.
            if (!levels.isEmpty())
                levels.removeLast();
        } else if (c == ',' && !levels.isEmpty()) {
            Level &l = levels.last();
            if (l.object)
                l.expectKey = true;
            else
                ++l.index;
        } else if (c == ':' && !levels.isEmpty()) {
            levels.last().expectKey = false;
        } else if (c == '"') {
            const int start = i++;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. Brackets and commas inside strings are passed over here too.
            while (i < n && json[i] != '"')
                i += json[i] == '\\' ? 2 : 1;
            // String values and array elements are skipped; only a string at a key position
            // counts.
            if (levels.isEmpty() || !levels.last().object || !levels.last().expectKey)
                continue;
            // The key as the parser decodes it, escapes and all.
            const QString key = QJsonDocument::fromJson("[" + json.mid(start, i - start + 1) + "]").array().at(0).toString();
            Level &l = levels.last();
            if (l.keys.contains(key))
                return pathOf(levels, key);
            l.keys.insert(key);
            l.key = key;
        }
    }
    return QString();
}

} // namespace fieldsmith
