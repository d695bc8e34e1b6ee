/*
 * Draws a commissioning report as an A4 PDF in memory and commits it to disk in one step at the
 * end. writeCommissioningReport lays out the cover, then the vehicle pages when a vehicle is
 * given, then at least one page for each group that has vertices. The helpers share one Pages
 * object, whose y is the next free position in dots below the top margin: each draws there and
 * moves it on, so the order of calls is the order on paper. Pen and font are painter state that
 * carries over from one helper to the next.
 */
#include "commissioning_report.h"

#include "area_geometry.h"
#include "design_compare.h"
#include "design_fingerprint.h"
#include "device_type.h"
#include "file_commit.h"
#include "vehicle_check.h"
#include "vehicle_fields.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

#include <cmath>

namespace fieldsmith {

namespace {
// Dots per inch. The writer is set to the same figure, so mm() and the font metrics agree with the
// page.
constexpr int kDpi = 300;
// Millimetres on paper to dots: mm(25.4) is 300. Lengths of the design are millimetres too, but
// they go through the scale of drawGroup().
double mm(double v) { return v * kDpi / 25.4; }

// One vertex in one output is enough, whatever its shape. The cover's list and the group pages
// both ask this, so they name the same groups.
bool hasAreas(const AreaGroup &g)
{
    return !g.out1Points.isEmpty() || !g.out2Points.isEmpty() || !g.out3Points.isEmpty();
}

// Writes lines top to bottom and starts a new page when the next one would not fit.
class Pages {
public:
    // Keeps references only: writer and painter must outlive this object, and the painter must
    // already be active on the writer.
    Pages(QPdfWriter &writer, QPainter &painter) : writer_(writer), p_(painter) {}

    // The space inside the margins, in dots: 174 mm on A4 with margins of 18 mm, about 2055.
    double width() const { return writer_.width(); }
    double bottom() const { return writer_.height(); }
    // Top edge of the next line, not its baseline. Callers set it back to put several texts in one
    // row.
    double y = 0;

    // y goes to 0 before the heading is written, so the heading takes the top of the page and the
    // text goes on below it.
    void newPage(const QString &continued = QString())
    {
        writer_.newPage();
        y = 0;
        if (!continued.isEmpty())
            line(continued, 12, true);
    }
    // Call it with the height of all that has to stay together, before drawing any of it. line()
    // does not check for room.
    void ensure(double height, const QString &continued)
    {
        if (y + height > bottom())
            newPage(continued);
    }
    void line(const QString &text, double points = 10, bool bold = false, double x = 0)
    {
        setFont(points, bold);
        // Measured against the writer, not the screen, so heights come out in the page's dots.
        // drawText() takes the baseline, hence the ascent added to y.
        const QFontMetricsF m(p_.font(), &writer_);
        p_.drawText(QPointF(x, y + m.ascent()), text);
        y += m.height() * 1.25;
    }
    void setFont(double points, bool bold)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        p_.setFont(f);
    }
    // `text` broken at spaces to fit the page, each line as line() writes it.
    void paragraph(const QString &text, double points = 10, bool bold = false, double x = 0)
    {
        // The font must be set before measuring. The metrics keep this font, so the regular one
        // that lineHeight() leaves on the painter does not disturb later words.
        setFont(points, bold);
        const QFontMetricsF m(p_.font(), &writer_);
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '))) {
            const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // The first word of a line is taken unmeasured, so a word wider than the page gets a
            // line of its own and is not split.
            if (!current.isEmpty() && m.horizontalAdvance(tried) > width() - x) {
                ensure(lineHeight(points), QString());
                line(current, points, bold, x);
                current = word;
            } else {
                current = tried;
            }
        }
        // The last line is still pending here. An empty text also arrives here and takes one blank
        // line.
        ensure(lineHeight(points), QString());
        line(current, points, bold, x);
    }
    // The amount line() adds to y for regular text of this size. It leaves the painter on that
    // font, so set the font again before drawing directly.
    double lineHeight(double points)
    {
        setFont(points, false);
        return QFontMetricsF(p_.font(), &writer_).height() * 1.25;
    }
    QPainter &painter() { return p_; }

private:
    QPdfWriter &writer_;
    QPainter &p_;
};

// The position in a list is the stored value, so entries must keep their order. A value outside
// its list is shown as a bare number rather than clamped: word 1 with 4 gives "115200 (4)", with 7
// just "7". Words without a case, such as 4 and 8, are shown as numbers too.
QString parameterValueText(int word, int value)
{
    // The choices as the parameter dock lists them; numbers as they are.
    static const QStringList control = {"IO Interface", "RS232 Interface", "RS485 Interface", "CAN Interface",
                                        "Modbus Interface"};
    static const QStringList baud = {"9600", "19200", "38400", "57600", "115200"};
    static const QStringList parity = {"None", "Odd", "Even"};
    static const QStringList stop = {"Stop 1Bit", "Stop 1.5Bit", "Stop 2Bit"};
    static const QStringList can = {"125K", "250K", "500K", "1000K"};
    static const QStringList logic = {"Active High", "Active Low"};
    static const QStringList sync = {"Independent", "Master", "Slave"};
    static const QStringList syncAngle = {"0 deg", "90 deg", "180 deg", "270 deg"};
    static const QStringList install = {"Forward Install", "Inverted Install"};
    static const QStringList ether = {"TCP Server", "UDP Mode"};
    static const QStringList ferq = {"72KHz", "144KHz"};
    static const QStringList angle = {"0.1 degree", "0.2 degree"};
    static const QStringList filter = {"Close", "Easy", "Middle", "Strict"};
    const QStringList *choices = nullptr;
    switch (word) {
    case 0: choices = &control; break;
    case 1: case 5: choices = &baud; break;
    case 2: case 6: choices = &parity; break;
    case 3: case 7: choices = &stop; break;
    case 9: choices = &can; break;
    case 10: choices = &logic; break;
    case 12: choices = &sync; break;
    case 13: choices = &syncAngle; break;
    case 14: choices = &install; break;
    case 16: choices = &ether; break;
    case 17: choices = &ferq; break;
    case 18: choices = &angle; break;
    case 19: choices = &filter; break;
    default: break;
    }
    if (choices && value >= 0 && value < choices->size())
        return QStringLiteral("%1 (%2)").arg(choices->at(value)).arg(value);
    return QString::number(value);
}

// Whole-number division drops the rest: 2500 would read "2 m". The scale bar's lengths from 1000
// up are whole metres, so they lose nothing.
QString lengthText(int millimetres)
{
    return millimetres >= 1000 ? QStringLiteral("%1 m").arg(millimetres / 1000) : QStringLiteral("%1 mm").arg(millimetres);
}

// The group's three outputs in `frame`, fitted around the areas and the sensor.
void drawGroup(QPainter &p, const QRectF &frame, const AreaGroup &group, int deviceType)
{
    const double extent = deviceTypeInfo(deviceType).extentMm;
    const GroupOutlines outlines = groupOutlines(group, extent, extent);
    QRectF box(-500, -500, 1000, 1000);  // at least a metre round the sensor
    // An invalid or empty outline does not widen the box; with no others, the metre square alone
    // sets the scale.
    for (const OutputOutline &o : outlines.outputs)
        if (o.valid && !o.area.isEmpty())
            box = box.united(o.area.boundingRect());
    // Adds 6 % on each side. The arguments are worked out before the box changes, so a width of
    // 1000 becomes 1120.
    box.adjust(-box.width() * 0.06, -box.height() * 0.06, box.width() * 0.06, box.height() * 0.06);
    // The smaller ratio fits both directions without distortion. It is in dots per millimetre of
    // the design: a box of 1120 in a frame of 120 mm (1417 dots) gives about 1.27.
    const double scale = std::min(frame.width() / box.width(), frame.height() / box.height());

    p.save();
    // Set while coordinates are still the page's; after the transform below, the same rectangle
    // would be read in scene millimetres.
    p.setClipRect(frame);
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    // Points pass through these in reverse: box centre to the origin, scaling, then on to the
    // frame's centre. From here coordinates are the scene's, where forward is already negative y,
    // so no flip is needed.
    p.translate(frame.center());
    p.scale(scale, scale);
    p.translate(-box.center());

    // The quarter behind the sensor, which it never sees: hatched.
    const double reach = std::hypot(std::max(std::abs(box.left()), std::abs(box.right())),
                                    std::max(std::abs(box.top()), std::abs(box.bottom())));
    QPainterPath blind;
    // Qt counts angles anticlockwise from the right, so 225 to 315 degrees is centred on straight
    // down, behind the sensor. The radius is at least the distance to the box's farthest corner;
    // the clip cuts off what goes past the frame.
    blind.arcTo(QRectF(-reach, -reach, 2 * reach, 2 * reach), 225, 90);
    blind.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(235, 235, 235)));
    p.drawPath(blind);

    // The line style tells the outputs apart in black and white. legend() has its own copy of
    // these styles, so change both together.
    static const Qt::PenStyle styles[3] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    static const double widths[3] = {0.5, 0.4, 0.4};
    for (int k = 0; k < 3; ++k) {
        const OutputOutline &o = outlines.outputs[k];
        if (!o.valid)
            continue;
        QPen pen(Qt::black, mm(widths[k]), styles[k]);
        // A cosmetic pen keeps its width in dots. Otherwise the painter's scale would apply to it,
        // and lines would grow thick around small areas and thin around large ones.
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Each piece of the area closed, so a slice shows both of its edges from the sensor.
        for (const QPolygonF &piece : o.area.toSubpathPolygons())
            p.drawPolygon(piece);
    }
    // The sensor.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Dividing by the scale cancels it: the dot has a radius of 1.2 mm on paper whatever the size
    // of the areas.
    p.drawEllipse(QPointF(0, 0), mm(1.2) / scale, mm(1.2) / scale);
    // Drops the clip and the transform, so the scale bar below is placed in page coordinates.
    p.restore();

    // Scale bar: the longest round length within a quarter of the frame.
    static const int lengths[] = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
    // Stays at 50 when even the shortest length takes more than a quarter of the frame.
    int bar = 50;
    // Longest first, so the first that fits is taken. At 1.27 dots per millimetre a quarter of the
    // 1417 dots is 354: 500 would take 633, 200 takes 253, so the bar shows 200 mm.
    for (int l : lengths) {
        if (l * scale <= frame.width() / 4) {
            bar = l;
            break;
        }
    }
    const double x0 = frame.left() + mm(5), yb = frame.bottom() - mm(5);
    p.save();
    p.setPen(QPen(Qt::black, mm(0.5)));
    p.drawLine(QPointF(x0, yb), QPointF(x0 + bar * scale, yb));
    p.drawLine(QPointF(x0, yb - mm(1.5)), QPointF(x0, yb + mm(1.5)));
    p.drawLine(QPointF(x0 + bar * scale, yb - mm(1.5)), QPointF(x0 + bar * scale, yb + mm(1.5)));
    p.drawText(QPointF(x0, yb - mm(2.5)), lengthText(bar));
    p.restore();
}

// Draws directly at pages.y and then moves it on by a fixed 7 mm. The samples stand 40 mm apart,
// which puts the grey box at 120 mm.
void legend(Pages &pages)
{
    QPainter &p = pages.painter();
    pages.setFont(9, false);
    static const Qt::PenStyle styles[3] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    double x = 0;
    const double y = pages.y + mm(2);
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(Qt::black, mm(0.4), styles[k]));
        p.drawLine(QPointF(x, y), QPointF(x + mm(12), y));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + mm(14), y + mm(1.2)), QCoreApplication::translate("CommissioningReport", "Out %1").arg(k + 1));
        x += mm(40);
    }
    p.setBrush(QColor(235, 235, 235));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(x, y - mm(2), mm(8), mm(4)));
    // Text is drawn with the pen, so it has to come back after NoPen. It also stays set for the
    // lines written after the legend.
    p.setPen(Qt::black);
    p.drawText(QPointF(x + mm(10), y + mm(1.2)), QCoreApplication::translate("CommissioningReport", "blind quarter behind the sensor"));
    pages.y += mm(7);
}

// Up to 12 significant digits without trailing zeros, so 0.50 reads "0.5" and 1200 reads "1200".
QString number(double v) { return QString::number(v, 'g', 12); }

// The vehicle the design is sized for, the stopping distance of each case and what the check found.
void vehiclePages(Pages &pages, const Design &design, const VehicleProfile &v)
{
    pages.newPage();
    pages.line(QCoreApplication::translate("CommissioningReport", "Vehicle"), 16, true);
    pages.paragraph(QCoreApplication::translate("CommissioningReport", "The areas were sized from the stopping-distance rule with the figures below; this is a design aid. "
                       "The risk assessment, the standard's own calculation and the measurement of the fields on the "
                       "vehicle remain the user's."),
                    9);
    pages.y += mm(2);
    const QStringList profile = {
        QCoreApplication::translate("CommissioningReport", "Scanner to front edge: %1 mm    Left: %2 mm    Right: %3 mm    Wheelbase: %4 mm")
            .arg(number(v.front), number(v.left), number(v.right), number(v.wheelbase)),
        QCoreApplication::translate("CommissioningReport", "Deceleration: %1 mm/s²    Vehicle response time: %2 s    Scanner response time: %3 s")
            .arg(number(v.deceleration), number(v.controlResponseTime), number(v.scannerResponseTime)),
        QCoreApplication::translate("CommissioningReport", "Supplements: measurement %1 mm, reflector %2 mm, ground %3 mm, each side %4 mm")
            .arg(number(v.measurement), number(v.reflector), number(v.ground), number(v.side)),
        QCoreApplication::translate("CommissioningReport", "Lead time Out 2: %1 s, Out 3: %2 s    Case-channel speed step: %3 mm/s")
            .arg(number(v.out2LeadTime), number(v.out3LeadTime), number(v.speedUnit)),
    };
    for (const QString &line : profile)
        pages.line(line, 10);
    pages.y += mm(3);
    pages.line(QCoreApplication::translate("CommissioningReport", "Stopping distances (mm)"), 12, true);
    const QStringList heads = {QCoreApplication::translate("CommissioningReport", "Group"), QCoreApplication::translate("CommissioningReport", "Speed mm/s"), QCoreApplication::translate("CommissioningReport", "Channel"), QCoreApplication::translate("CommissioningReport", "Steering °"), QCoreApplication::translate("CommissioningReport", "Mode"),
                               QCoreApplication::translate("CommissioningReport", "S_Br"), QCoreApplication::translate("CommissioningReport", "S_A"), QCoreApplication::translate("CommissioningReport", "Out 1 (S_L)"), QCoreApplication::translate("CommissioningReport", "Out 2"), QCoreApplication::translate("CommissioningReport", "Out 3")};
    // Left edge of each column in millimetres, one for each heading and each cell, in the same
    // order. The last starts at 165 of the 174 mm available.
    const double columns[] = {0, 14, 40, 60, 82, 96, 112, 128, 150, 165};
    const double row = pages.lineHeight(9);
    // line() moves y down after each cell, so y returns to the row's top for the next and is set
    // one row lower at the end. ensure() comes before the top is noted, because it may start a new
    // page.
    const auto rowOf = [&](const QStringList &cells, bool bold) {
        pages.ensure(row, QString());
        const double top = pages.y;
        for (int i = 0; i < cells.size(); ++i) {
            pages.y = top;
            pages.line(cells[i], 9, bold, mm(columns[i]));
        }
        pages.y = top + row;
    };
    rowOf(heads, true);
    // Rounds to the nearest whole number for the table only: 1234.6 prints as 1235.
    const auto whole = [](double d) { return QString::number(d, 'f', 0); };
    for (const VehicleCase &c : v.cases) {
        const StoppingDistance d = stoppingDistance(v, c);
        // The table shows the speed range twice, in mm/s and in the steps of speedUnit used by the
        // case channel.
        const CaseSpeeds s = caseSpeeds(c, v.speedUnit);
        rowOf({QString::number(c.group), QStringLiteral("%1-%2").arg(whole(c.speedMin), whole(c.speedMax)),
               QStringLiteral("%1-%2").arg(s.min).arg(s.max), QStringLiteral("%1..%2").arg(c.steerMin).arg(c.steerMax),
               QString::number(c.operationMode), whole(d.braking), whole(d.stopping), whole(d.length[0]),
               whole(d.length[1]), whole(d.length[2])},
              false);
    }
    pages.y += mm(3);
    // Asks for three table rows of space, so the heading does not stand alone at the foot of a
    // page.
    pages.ensure(3 * row, QString());
    pages.line(QCoreApplication::translate("CommissioningReport", "Check against the vehicle"), 12, true);
    const QVector<VehicleFinding> findings = checkAgainstVehicle(design, v);
    if (findings.isEmpty())
        pages.paragraph(QCoreApplication::translate("CommissioningReport", "No problems found: every case's Out 1 covers its stopping distance, Out 1 lies inside Out 2 and "
                      "Out 2 inside Out 3, the case channels and speed ranges match, and every area fits the range "
                      "and the wire."),
                   9);
    for (const VehicleFinding &f : findings)
        pages.paragraph(vehicleFindingText(f), 9);
}

void groupPage(Pages &pages, int index, const AreaGroup &g, int deviceType)
{
    pages.newPage();
    const QString continued = QCoreApplication::translate("CommissioningReport", "Group %1 (continued)").arg(index);
    pages.line(QCoreApplication::translate("CommissioningReport", "Group %1").arg(index), 16, true);
    // The drawing is a square of 120 mm, or the page's width if that is less.
    const double side = std::min(pages.width(), mm(120));
    drawGroup(pages.painter(), QRectF((pages.width() - side) / 2, pages.y, side, side), g, deviceType);
    pages.y += side + mm(2);
    legend(pages);

    pages.line(QCoreApplication::translate("CommissioningReport", "Area parameters"), 12, true);
    // Delays are stored in steps of 20 ms, so 5 reads 100 ms. The detection size counts half
    // degrees starting from 0: 0 reads 0.5° and 3 reads 2.0°.
    pages.line(QCoreApplication::translate("CommissioningReport", "On Delay: %1 ms    Off Delay: %2 ms    Hysteresis: %3    Detection Size: %4°")
                   .arg(g.openDelay * 20)
                   .arg(g.closeDelay * 20)
                   .arg(g.hysteresis == 0 ? QCoreApplication::translate("CommissioningReport", "off") : QStringLiteral("%1 %").arg(g.hysteresis))
                   .arg((g.detectionSize + 1) * 0.5, 0, 'f', 1));
    pages.line(QCoreApplication::translate("CommissioningReport", "Case channel"), 12, true);
    pages.line(QCoreApplication::translate("CommissioningReport", "Steering: %1° to %2°    Speed: %3 to %4    Operation Mode: Type %5")
                   .arg(g.steerMinDegree)
                   .arg(g.steerMaxDegree)
                   .arg(g.speedMin)
                   .arg(g.speedMax)
                   .arg(g.operationMode));

    const double row = pages.lineHeight(9);
    const double columnWidth = mm(45);
    // At least 1, since the row count below divides by it. Here 174 mm over 45 mm gives 3.
    const int columns = std::max(1, int(pages.width() / columnWidth));
    for (int k = 0; k < 3; ++k) {
        const QVector<QPoint> &points = g.points(k);
        // The output's heading, the column titles and a first vertex go on the same page.
        pages.ensure(3 * row, continued);
        pages.line(QCoreApplication::translate("CommissioningReport", "Out %1: %2, %3 vertices").arg(k + 1).arg(shapeName(g.shape(k))).arg(points.size()), 11, true);
        // An output without vertices still gets its heading, with a count of 0.
        if (points.isEmpty())
            continue;
        int i = 0;
        // Each pass fills one block of columns on one page; what is left goes to the next pass.
        // The index runs on through the passes, so the numbering continues after a page break.
        while (i < points.size()) {
            pages.ensure(2 * row, continued);
            // Rows left on the page, less one for the column titles. At least 1, so each pass
            // places a vertex and the loop ends.
            const int rowsFit = std::max(1, int((pages.bottom() - pages.y) / row) - 1);
            // Rounded up to share the rest among the columns: 100 vertices in 3 columns give (100
            // + 2) / 3 = 34 rows, filled 34, 34 and 32. If only 20 rows fit, 60 go here and the
            // other 40 follow as 14, 14 and 12.
            const int perColumn = std::min(rowsFit, int((points.size() - i + columns - 1) / columns));
            const double top = pages.y;
            int usedRows = 0;
            // Fills downwards, then across, and may leave columns unused: 4 vertices make two
            // columns of 2 and no third.
            for (int c = 0; c < columns && i < points.size(); ++c) {
                pages.y = top;
                pages.line(QCoreApplication::translate("CommissioningReport", "#     X (mm)     Y (mm)"), 9, true, c * columnWidth);
                for (int r = 0; r < perColumn && i < points.size(); ++r, ++i)
                    pages.line(QStringLiteral("%1  %2  %3")
                                   .arg(i + 1, 3)
                                   .arg(points[i].x(), 8)
                                   .arg(points[i].y(), 8),
                               9, false, c * columnWidth);
                usedRows = std::max(usedRows, perColumn + 1);
            }
            // Goes below the tallest column, titles included, because the column written last may
            // be shorter.
            pages.y = top + usedRows * row + row * 0.5;
        }
    }
}
} // namespace

// The error pointer must not be null: it is written without a check on failure, and left alone on
// success.
bool writeCommissioningReport(const QString &pdfPath, const ReportInput &input, QString *error)
{
    // Drawn into memory and committed whole: the PDF engine does not look at what its writes
    // return, and the old report must survive a full disk.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // Has to match kDpi before anything is measured, as Pages reads the width and height in these
    // dots.
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Fieldsmith"));
    writer.setTitle(QCoreApplication::translate("CommissioningReport", "Commissioning Report"));
    QPainter painter;
    // Starting the painter also opens the first page, so the cover needs no newPage().
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("cannot draw the PDF");
        return false;
    }
    painter.setPen(Qt::black);
    Pages pages(writer, painter);

    const DeviceTypeInfo &type = deviceTypeInfo(input.design.deviceType);
    pages.line(QCoreApplication::translate("CommissioningReport", "Commissioning Report"), 22, true);
    pages.y += mm(4);
    pages.line(QCoreApplication::translate("CommissioningReport", "Model: %1").arg(QLatin1String(type.modelText)), 12);
    pages.line(QCoreApplication::translate("CommissioningReport", "File: %1").arg(input.fileName), 12);
    // A report of a damaged file says so before anything it shows is read as the design.
    if (!input.damage.isEmpty()) {
        pages.line(QCoreApplication::translate("CommissioningReport", "Damaged file, reported as it was read: %1 problem(s)")
                       .arg(input.damage.size()),
                   12, true);
        pages.paragraph(QCoreApplication::translate("CommissioningReport", "The first: %1").arg(input.damage.first()), 10);
    }
    pages.line(QCoreApplication::translate("CommissioningReport", "Fingerprint: %1").arg(designFingerprint(input.design)), 12, true);
    pages.line(QCoreApplication::translate("CommissioningReport", "Date: %1").arg(input.created.toString(Qt::ISODate)), 12);
    pages.line(QCoreApplication::translate("CommissioningReport", "Program version: %1").arg(input.programVersion), 12);
    QStringList used;
    // Group numbers count from 0 and are the same ones the group pages carry in their headings.
    for (int g = 0; g < input.design.groups.size(); ++g)
        if (hasAreas(input.design.groups[g]))
            used << QString::number(g);
    // The count, then the list: a lone "0" must not read as a count of none.
    pages.line(used.isEmpty() ? QCoreApplication::translate("CommissioningReport", "Groups with areas: none")
                              : QCoreApplication::translate("CommissioningReport", "Groups with areas: %1: %2")
                                    .arg(used.size())
                                    .arg(used.join(QStringLiteral(", "))),
               12);
    pages.y += mm(6);
    pages.line(QCoreApplication::translate("CommissioningReport", "Sensor parameters"), 14, true);
    for (int w = 0; w < SensorParameters::WordCount; ++w) {
        pages.line(sensorParameterName(w), 10, false);
        // Goes back up to put the value in the same row as its name. This works because the name
        // was written at 10 points regular, which is what lineHeight(10) measures; change the
        // sizes together.
        pages.y -= pages.lineHeight(10);
        pages.line(parameterValueText(w, input.design.parameters.word(w)), 10, false, mm(70));
    }
    const int high = input.design.parameters.SensorIPAddressHigh, low = input.design.parameters.SensorIPAddressLow;
    // Each word holds two parts of the address, upper byte first: 0x0102 reads as 1.2.
    pages.line(QCoreApplication::translate("CommissioningReport", "IP address: %1.%2.%3.%4").arg((high >> 8) & 0xFF).arg(high & 0xFF).arg((low >> 8) & 0xFF).arg(low & 0xFF),
               10, true);

    // The vehicle and group helpers begin a new page themselves, so the cover can end at any
    // height.
    if (input.hasVehicle)
        vehiclePages(pages, input.design, input.vehicle);
    for (int g = 0; g < input.design.groups.size(); ++g)
        if (hasAreas(input.design.groups[g]))
            groupPage(pages, g, input.design.groups[g], input.design.deviceType);
    // Ending the painter writes the closing part of the PDF into the buffer, so the data is
    // complete only after this. The target path has not been touched yet.
    if (!painter.end()) {
        *error = QStringLiteral("cannot draw the PDF");
        return false;
    }
    QString reason;
    if (!commitFile(pdfPath, pdf.data(), &reason)) {
        *error = QStringLiteral("cannot write it: %1; the file was left as it was").arg(reason);
        return false;
    }
    return true;
}

} // namespace fieldsmith
