/*
 * Lists where two designs differ and turns each difference into one translated line.
 * compareDesigns() passes both group lists through wireImage(), walks them side by side and
 * collects plain DesignDifference records; describeDifference() later formats one record. Names
 * are stored in the records as English source text and translated only when shown, so a list does
 * not depend on the language in force when it was made. The name tables are indexed by the numbers
 * that value(), word() and shape() use, so tables and model must keep the same order.
 */
#include "design_compare.h"

#include "design_fingerprint.h"
#include "frame_codec.h"

#include <QCoreApplication>

#include <cmath>

namespace fieldsmith {

namespace {
// Must equal the context written in each QT_TRANSLATE_NOOP below. Translations are looked up by
// context and source text together, so a mismatch would quietly show English.
const char *const kContext = "DesignCompare";

// The position is the index given to SensorParameters::word(). QT_TRANSLATE_NOOP only marks the
// text for extraction and leaves the plain literal, which compareDesigns() stores. The array size
// catches a name too many, but a name too few would leave a null pointer at the end.
const char *const kParameterNames[SensorParameters::WordCount] = {
    QT_TRANSLATE_NOOP("DesignCompare", "Control Mode"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS232 Baud Rate"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS232 Parity"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS232 Stop Bits"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS485 Address"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS485 Baud Rate"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS485 Parity"),
    QT_TRANSLATE_NOOP("DesignCompare", "RS485 Stop Bits"),
    QT_TRANSLATE_NOOP("DesignCompare", "CAN Address"),
    QT_TRANSLATE_NOOP("DesignCompare", "CAN Baud Rate"),
    QT_TRANSLATE_NOOP("DesignCompare", "Output Logic"),
    QT_TRANSLATE_NOOP("DesignCompare", "Motor Speed"),
    QT_TRANSLATE_NOOP("DesignCompare", "Motor Sync Mode"),
    QT_TRANSLATE_NOOP("DesignCompare", "Motor Sync Angle"),
    QT_TRANSLATE_NOOP("DesignCompare", "Install Direction"),
    QT_TRANSLATE_NOOP("DesignCompare", "Zero Value"),
    QT_TRANSLATE_NOOP("DesignCompare", "Ethernet Mode"),
    QT_TRANSLATE_NOOP("DesignCompare", "Scan Frequency"),
    QT_TRANSLATE_NOOP("DesignCompare", "Angular Resolution"),
    QT_TRANSLATE_NOOP("DesignCompare", "Filter Level"),
    QT_TRANSLATE_NOOP("DesignCompare", "IP Address (high word)"),
    QT_TRANSLATE_NOOP("DesignCompare", "IP Address (low word)"),
};

// Indexed like AreaGroup::value(): 0 to 3 travel in the area frame, 4 to 8 in the case frame.
// compareDesigns() picks the kind of a difference by that same boundary.
const char *const kGroupValueNames[9] = {
    QT_TRANSLATE_NOOP("DesignCompare", "On Delay"),
    QT_TRANSLATE_NOOP("DesignCompare", "Off Delay"),
    QT_TRANSLATE_NOOP("DesignCompare", "Hysteresis"),
    QT_TRANSLATE_NOOP("DesignCompare", "Detection Size"),
    QT_TRANSLATE_NOOP("DesignCompare", "Steering Min"),
    QT_TRANSLATE_NOOP("DesignCompare", "Steering Max"),
    QT_TRANSLATE_NOOP("DesignCompare", "Speed Min"),
    QT_TRANSLATE_NOOP("DesignCompare", "Speed Max"),
    QT_TRANSLATE_NOOP("DesignCompare", "Operation Mode"),
};

// The position is the shape code, so a new shape needs its name here and a wider limit in
// shapeName().
const char *const kShapeNames[6] = {
    QT_TRANSLATE_NOOP("DesignCompare", "Polygon"),
    QT_TRANSLATE_NOOP("DesignCompare", "Arc"),
    QT_TRANSLATE_NOOP("DesignCompare", "Rectangle"),
    QT_TRANSLATE_NOOP("DesignCompare", "Straight"),
    QT_TRANSLATE_NOOP("DesignCompare", "Fan"),
    QT_TRANSLATE_NOOP("DesignCompare", "Ratio"),
};

QString translated(const char *text) { return QCoreApplication::translate(kContext, text); }

QString pointText(const QPoint &p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }
} // namespace

QString sensorParameterName(int word)
{
    // A number outside the table comes back as digits, for example 30 as "30", instead of reading
    // past the array.
    if (word < 0 || word >= SensorParameters::WordCount)
        return QString::number(word);
    return translated(kParameterNames[word]);
}

QString groupValueName(int value)
{
    if (value < 0 || value >= 9)
        return QString::number(value);
    return translated(kGroupValueNames[value]);
}

QString shapeName(int shape)
{
    if (shape < 0 || shape >= 6)
        return QString::number(shape);
    return translated(kShapeNames[shape]);
}

QVector<DesignDifference> compareDesigns(const Design &written, const Design &read)
{
    // Both sides get the same rounding and ordering, so only values that differ on the wire
    // remain. wireImage() also returns GroupCount entries for a shorter list, which the indexing
    // below relies on.
    const QList<AreaGroup> a = wireImage(written.groups);
    const QList<AreaGroup> b = wireImage(read.groups);
    QVector<DesignDifference> out;
    for (int g = 0; g < AreaModel::GroupCount; ++g) {
        for (int v = 0; v < 9; ++v) {
            if (a[g].value(v) == b[g].value(v))
                continue;
            DesignDifference d;
            d.kind = v < 4 ? DesignDifference::AreaParameter : DesignDifference::CaseChannel;
            d.group = g;
            // The untranslated text is kept, because describeDifference() uses it as the lookup
            // key.
            d.name = QString::fromLatin1(kGroupValueNames[v]);
            d.written = a[g].value(v);
            d.read = b[g].value(v);
            out.append(d);
        }
        // A differing shape does not end the comparison of that output: its vertices are still
        // compared, so one changed shape can give a Shape entry followed by several Vertex
        // entries.
        for (int k = 0; k < 3; ++k) {
            if (a[g].shape(k) != b[g].shape(k)) {
                DesignDifference d;
                d.kind = DesignDifference::Shape;
                d.group = g;
                d.output = k;
                d.written = a[g].shape(k);
                d.read = b[g].shape(k);
                out.append(d);
            }
            const QVector<QPoint> &pa = a[g].points(k);
            const QVector<QPoint> &pb = b[g].points(k);
            // Runs to the longer list so that vertices held by one side only are reported too.
            // Vertices are paired by position: written A, B, C against read A, C gives B against C
            // at index 1 and C against nothing at index 2.
            for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
                if (i < pa.size() && i < pb.size() && pa[i] == pb[i])
                    continue;
                DesignDifference d;
                d.kind = DesignDifference::Vertex;
                d.group = g;
                d.output = k;
                d.vertex = i;
                d.hasWrittenPoint = i < pa.size();
                d.hasReadPoint = i < pb.size();
                if (d.hasWrittenPoint)
                    d.writtenPoint = pa[i];
                if (d.hasReadPoint)
                    d.readPoint = pb[i];
                // Needs both points and otherwise stays 0. For (1200, -300) and (1199, -300) it is
                // hypot(1, 0) = 1.0.
                if (d.hasWrittenPoint && d.hasReadPoint)
                    d.deviationMm = std::hypot(double(pa[i].x() - pb[i].x()), double(pa[i].y() - pb[i].y()));
                out.append(d);
            }
        }
    }
    // Compared as the parameter frame carries them: each word's 16 bits.
    for (int w = 0; w < SensorParameters::WordCount; ++w) {
        // wireImage() covers groups only, so the reduction to 16 bits happens here: -1 and 65535
        // count as equal, and 65541 is compared and reported as 5.
        const int x = written.parameters.word(w) & 0xFFFF;
        const int y = read.parameters.word(w) & 0xFFFF;
        if (x == y)
            continue;
        DesignDifference d;
        d.kind = DesignDifference::SensorParameter;
        d.name = QString::fromLatin1(kParameterNames[w]);
        d.written = x;
        d.read = y;
        out.append(d);
    }
    return out;
}

QString describeDifference(const DesignDifference &d)
{
    // The Latin-1 copy is a temporary that lives until translated() returns, long enough for the
    // lookup.
    const QString name = translated(d.name.toLatin1().constData());
    switch (d.kind) {
    case DesignDifference::SensorParameter:
        return QCoreApplication::translate("DesignCompare", "Sensor parameter %1: written %2, read %3").arg(name).arg(d.written).arg(d.read);
    case DesignDifference::AreaParameter:
    case DesignDifference::CaseChannel:
        return QCoreApplication::translate("DesignCompare", "Group %1, %2: written %3, read %4").arg(d.group).arg(name).arg(d.written).arg(d.read);
    case DesignDifference::Shape:
        // Outputs and vertices are shown counting from 1, while the group keeps its stored number.
        // Both shape names go into one arg() call, which replaces both places in a single pass.
        return QCoreApplication::translate("DesignCompare", "Group %1, Out %2, shape: written %3, read %4")
            .arg(d.group)
            .arg(d.output + 1)
            .arg(shapeName(int(d.written)), shapeName(int(d.read)));
    case DesignDifference::Vertex:
        // The one-sided cases come before the general line; otherwise the default point of the
        // absent side would be printed as if it had been read or written.
        if (!d.hasReadPoint)
            return QCoreApplication::translate("DesignCompare", "Group %1, Out %2, vertex %3: written %4, not read")
                .arg(d.group)
                .arg(d.output + 1)
                .arg(d.vertex + 1)
                .arg(pointText(d.writtenPoint));
        if (!d.hasWrittenPoint)
            return QCoreApplication::translate("DesignCompare", "Group %1, Out %2, vertex %3: not written, read %4")
                .arg(d.group)
                .arg(d.output + 1)
                .arg(d.vertex + 1)
                .arg(pointText(d.readPoint));
        return QCoreApplication::translate("DesignCompare", "Group %1, Out %2, vertex %3: written %4, read %5, %6 mm off")
            .arg(d.group)
            .arg(d.output + 1)
            .arg(d.vertex + 1)
            .arg(pointText(d.writtenPoint), pointText(d.readPoint))
            .arg(d.deviationMm, 0, 'f', 1);
    }
    // Reached only for a value outside the enum. Without a default label, a compiler that checks
    // enum switches can point out a Kind that has no text yet.
    return QString();
}

} // namespace fieldsmith
