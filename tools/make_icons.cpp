// Paints every icon and picture of the program into resources/images/.
// Usage: make_icons <output folder>
//        make_icons --program-icon <output folder> <name> <size>...
// The second form paints only the program's own icon for the desktop, one PNG per size, as
// <output folder>/<size>x<size>/apps/<name>.png (the layout of an icon theme).
//
// Icons are drawn on a 24-unit grid and written at 48 x 48 pixels, so they stay crisp at the
// 16 and 24 pixel sizes of menus and tool bars. One ink colour for outlines, a few flat fills.

#include "polar.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// One palette for all the pictures. kInk and kPaper are also the default arguments of ink() and
// page(), so changing them recolours each outline and sheet that names no colour of its own.
const QColor kInk(0x2c, 0x3e, 0x50);
const QColor kPaper(0xfd, 0xfe, 0xff);
const QColor kBlue(0x2f, 0x80, 0xd1);
const QColor kLightBlue(0xcf, 0xe3, 0xf7);
const QColor kGreen(0x2e, 0xa0, 0x4f);
const QColor kRed(0xd6, 0x3a, 0x2f);
const QColor kAmber(0xf2, 0xb1, 0x34);
const QColor kGrey(0x95, 0xa1, 0xab);
// The outputs' colours, also used by the lamps and the thumbnails.
const QColor kOut1(255, 255, 128);
const QColor kOut2(255, 128, 0);
const QColor kOut3(255, 0, 0);

QPen ink(qreal width = 1.6, const QColor &colour = kInk)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

using Painter = std::function<void(QPainter &)>;

// A sheet of paper with a folded corner, on the 24-unit grid.
void page(QPainter &p, const QRectF &r, const QColor &fill = kPaper)
{
    // The cut corner takes 5 units on both axes, so `r` must be wider and taller than that. For
    // QRectF(4, 2, 14, 19) the right edge is 18, and the slope runs from (13, 2) to (18, 7).
    const qreal fold = 5;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(fill);
    p.drawPath(path);
    // A polyline is never filled, so this reset serves the caller: the paper colour must not leak
    // into shapes drawn next. The ink pen stays set.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

// The white rim separates the disc from the picture beneath it, so a badge is drawn after that
// picture. With half the rim it reaches 6.1 units from `c`: centred at 17 it ends at 23.1, just
// inside the grid. The fill is left set, which does not matter to the plus or cross drawn on it,
// as these are lines.
void badge(QPainter &p, const QPointF &c, const QColor &fill)
{
    p.setPen(ink(1.2, Qt::white));
    p.setBrush(fill);
    p.drawEllipse(c, 5.5, 5.5);
}

// `s` is the length of one arm from the centre, without the cap. With s = 3 and w = 1.8 the arms
// end 3.9 units out, well inside a badge of radius 5.5.
void plus(QPainter &p, const QPointF &c, qreal s, const QColor &colour = Qt::white, qreal w = 1.8)
{
    p.setPen(ink(w, colour));
    p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
}

// `s` is measured along the axes, so the diagonal arms are longer than it: s = 2.2 puts the ends
// 3.1 units from the centre, and the cap of a 1.6 pen brings that to 3.9, the same reach as a plus
// with s = 3.
void cross(QPainter &p, const QPointF &c, qreal s, const QColor &colour, qreal w = 2.2)
{
    p.setPen(ink(w, colour));
    p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
    p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
}

// An arrow head at `tip` pointing along `angleDeg` (0 = right, 90 = down).
void arrowHead(QPainter &p, const QPointF &tip, qreal angleDeg, qreal size, const QColor &colour)
{
    // Screen y grows downwards, so a positive angle turns clockwise. `back` is the middle of the
    // base, `size` behind the tip, and `side` is the perpendicular half-width, 0.6 of `size`. Tip
    // (22, 12), angle 0 and size 6 give a base at x = 16 from y = 8.4 to 15.6.
    const qreal a = fieldsmith::degreesToRadians(angleDeg);
    const QPointF back(tip.x() - size * qCos(a), tip.y() - size * qSin(a));
    const QPointF side(size * 0.6 * -qSin(a), size * 0.6 * qCos(a));
    // Outlining the head in its own colour rounds the corners, and also pushes the tip about half
    // a unit past the point given.
    p.setPen(ink(1.0, colour));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
    p.setBrush(Qt::NoBrush);
}

void curvedArrow(QPainter &p, bool clockwise, const QColor &colour)
{
    // The two branches are mirror images about x = 12, with the head's angle going from 60 to 180
    // - 60 = 120, so change them together. The curve stops at (19, 11), short of the tip at (21,
    // 14), and its end is hidden under the head. drawPath would fill the open curve with a brush
    // left over from earlier, so call this with none set.
    p.setPen(ink(2.4, colour));
    QPainterPath path;
    if (clockwise) {
        path.moveTo(4, 17);
        path.cubicTo(4, 7, 15, 5, 19, 11);
        p.drawPath(path);
        arrowHead(p, QPointF(21, 14), 60, 6, colour);
    } else {
        path.moveTo(20, 17);
        path.cubicTo(20, 7, 9, 5, 5, 11);
        p.drawPath(path);
        arrowHead(p, QPointF(3, 14), 120, 6, colour);
    }
}

void gear(QPainter &p, const QPointF &c, qreal r, const QColor &fill)
{
    QPainterPath teeth;
    const int n = 8;
    // Sixteen steps of 22.5 degrees alternate between tooth and valley. Each step adds two points
    // at one radius, and the next step starts at the same angle on the other radius, which makes
    // the flank between them radial. For r = 10 the teeth reach 10 and the valleys 7.4. Step 0 is
    // centred on angle 0, so a tooth points right.
    for (int i = 0; i < n * 2; ++i) {
        const qreal a0 = (i - 0.5) * M_PI / n, a1 = (i + 0.5) * M_PI / n;
        const qreal rr = (i % 2 == 0) ? r : r * 0.74;
        const QPointF p0(c.x() + rr * qCos(a0), c.y() + rr * qSin(a0));
        const QPointF p1(c.x() + rr * qCos(a1), c.y() + rr * qSin(a1));
        if (i == 0)
            teeth.moveTo(p0);
        else
            teeth.lineTo(p0);
        teeth.lineTo(p1);
    }
    teeth.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, r * 0.32, r * 0.32);
    p.setPen(ink(1.2));
    p.setBrush(fill);
    // Cutting the hole out of the path leaves it unpainted, so whatever lies behind the gear shows
    // through it, be it transparency or another drawing.
    p.drawPath(teeth.subtracted(hole));
    p.setBrush(Qt::NoBrush);
}

// The sensor seen from above: a round head on a square foot.
void sensor(QPainter &p, const QPointF &c, qreal r, const QColor &fill = kBlue)
{
    // `c` is the centre of the head, not of the whole figure: the foot hangs below it down to 1.25
    // r. With r = 7 at (10, 9) it spans y = 11.45 to 17.75. It is drawn first so that the head
    // covers its upper part.
    p.setPen(ink(1.4));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(c.x() - r * 0.8, c.y() + r * 0.35, r * 1.6, r * 0.9), 1, 1);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(c.x() - r * 0.75, c.y() - r * 0.28, r * 1.5, r * 0.5));
    p.setBrush(Qt::NoBrush);
}

// The 270 degree field of view, open at the back (screen down), as a filled fan.
QPainterPath fieldOfView(const QPointF &c, qreal r)
{
    // Path angles run counter-clockwise from the right, the opposite sense to arrowHead().
    // Starting at -45 (lower right) and sweeping 270 passes the right, top and left sides and
    // stops at the lower left, leaving the bottom quarter open. arcTo() joins the centre to the
    // start of the arc by a line, and closing the path adds the other straight side.
    QPainterPath fan;
    fan.moveTo(c);
    fan.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -45, 270);
    fan.closeSubpath();
    return fan;
}

void magnifier(QPainter &p, bool in)
{
    // The handle goes first because the lens, whose rim passes close to (15, 15), has to cover the
    // round cap at its upper end.
    p.setPen(ink(2.4));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(ink(1.8));
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(ink(2.0, kInk));
    // The horizontal bar alone reads as a minus; the vertical one below turns it into a plus.
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (in)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void text(QPainter &p, const QRectF &r, const QString &s, qreal pixelSize, const QColor &colour)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // QFont takes whole pixels only, hence the rounding, and the size still scales with the
    // painter: 15 on a painter scaled by 2 gives letters sized 30. A size below 0.5 would round to
    // 0, which QFont does not accept.
    f.setPixelSize(qRound(pixelSize));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, s);
}

void trashCan(QPainter &p, const QColor &fill)
{
    p.setPen(ink());
    p.setBrush(fill);
    QPainterPath body;
    body.moveTo(6, 8);
    body.lineTo(18, 8);
    body.lineTo(16.8, 21);
    body.lineTo(7.2, 21);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(4, 6), QPointF(20, 6));
    // The lid's handle is filled too, so the brush has to stay set until it is drawn.
    p.drawRoundedRect(QRectF(9.5, 3, 5, 3), 1, 1);
    p.setPen(ink(1.2));
    for (qreal x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 11), QPointF(x, 18));
    p.setBrush(Qt::NoBrush);
}

void serialPlug(QPainter &p, const QRectF &r)
{
    // The shell and the pin positions follow `r`, but the pins keep a radius of 0.9. They are 0.15
    // of the width apart, so below a width of 12 units neighbours would touch.
    QPainterPath shell;
    shell.moveTo(r.left(), r.top());
    shell.lineTo(r.right(), r.top());
    shell.lineTo(r.right() - r.width() * 0.12, r.bottom());
    shell.lineTo(r.left() + r.width() * 0.12, r.bottom());
    shell.closeSubpath();
    p.setPen(ink());
    p.setBrush(kLightBlue);
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const qreal y1 = r.top() + r.height() * 0.33, y2 = r.top() + r.height() * 0.68;
    // Five pins above and four below, the lower row shifted by half a step so that each pin sits
    // between two upper ones. For a width of 20 starting at x = 2 the upper pins are at 6, 9, 12,
    // 15 and 18, the lower ones at 7.5, 10.5, 13.5 and 16.5.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(r.left() + r.width() * (0.2 + 0.15 * i), y1), 0.9, 0.9);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(r.left() + r.width() * (0.275 + 0.15 * i), y2), 0.9, 0.9);
    p.setBrush(Qt::NoBrush);
}

void ethernetPlug(QPainter &p, const QRectF &r)
{
    p.setPen(ink());
    p.setBrush(kLightBlue);
    QPainterPath jack;
    const qreal w = r.width(), h = r.height();
    // The outline keeps its full width for 70 % of the height, then narrows to the middle 44 %. In
    // QRectF(4, 4, 16, 16) the shoulders are at y = 15.2 and the narrow part runs from x = 8.48 to
    // 15.52.
    jack.moveTo(r.left(), r.top());
    jack.lineTo(r.right(), r.top());
    jack.lineTo(r.right(), r.top() + h * 0.7);
    jack.lineTo(r.left() + w * 0.72, r.top() + h * 0.7);
    jack.lineTo(r.left() + w * 0.72, r.bottom());
    jack.lineTo(r.left() + w * 0.28, r.bottom());
    jack.lineTo(r.left() + w * 0.28, r.top() + h * 0.7);
    jack.lineTo(r.left(), r.top() + h * 0.7);
    jack.closeSubpath();
    p.drawPath(jack);
    p.setPen(ink(1.1, kAmber.darker(130)));
    for (int i = 0; i < 5; ++i) {
        const qreal x = r.left() + w * (0.22 + 0.14 * i);
        // The upper end is a fixed 1.6 units below the edge while the lower end scales with the
        // height, so a plug needs to be more than 5 units high for the contacts to point
        // downwards.
        p.drawLine(QPointF(x, r.top() + 1.6), QPointF(x, r.top() + h * 0.32));
    }
    p.setBrush(Qt::NoBrush);
}

void trayArrow(QPainter &p, bool up)
{
    p.setPen(ink(1.8));
    p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
    const QColor c = up ? kBlue : kGreen;
    p.setPen(ink(2.6, c));
    // Both shafts end inside the arrow head rather than at its tip, where their wide round cap
    // would blunt the point. Upwards, the shaft stops at y = 8 while the head spans y = 3 to 10.
    if (up) {
        p.drawLine(QPointF(12, 17), QPointF(12, 8));
        arrowHead(p, QPointF(12, 3), -90, 7, c);
    } else {
        p.drawLine(QPointF(12, 3), QPointF(12, 12));
        arrowHead(p, QPointF(12, 17.5), 90, 7, c);
    }
}

void plugPair(QPainter &p, bool joined)
{
    // The gap comes out of the inner sides only, so the outer edges stay at x = 5 and 19, where
    // the cables end. Joined, the halves are 5 to 10.5 and 13.5 to 19 with the prongs bridging the
    // space between. Apart, they shrink to 5 to 8.75 and 15.25 to 19, and the prongs stop at
    // 12.25, 3 units short of the socket.
    const qreal gap = joined ? 0 : 3.5;
    // Left: plug with two prongs; right: socket.
    p.setPen(ink(2.0));
    p.drawLine(QPointF(1.5, 12), QPointF(5, 12));
    p.drawLine(QPointF(22.5, 12), QPointF(19, 12));
    p.setPen(ink(1.4));
    p.setBrush(joined ? kGreen : kGrey);
    p.drawRoundedRect(QRectF(5, 7, 5.5 - gap / 2, 10), 1.5, 1.5);
    p.drawRoundedRect(QRectF(13.5 + gap / 2, 6, 5.5 - gap / 2, 12), 1.5, 1.5);
    p.setPen(ink(1.6));
    p.drawLine(QPointF(10.5 - gap / 2, 9.5), QPointF(13.5 - gap / 2 + (joined ? 0 : 0.5), 9.5));
    p.drawLine(QPointF(10.5 - gap / 2, 14.5), QPointF(13.5 - gap / 2 + (joined ? 0 : 0.5), 14.5));
    p.setBrush(Qt::NoBrush);
    if (!joined)
        cross(p, QPointF(12, 20.5), 1.8, kRed, 1.6);
}

void circularArrows(QPainter &p, const QColor &colour, bool two)
{
    // drawArc() counts in sixteenths of a degree, counter-clockwise from the right, hence the
    // factors of 16.
    p.setPen(ink(2.4, colour));
    const QRectF r(4, 4, 16, 16);
    // Two arcs of 140 degrees leave gaps of 40 on the left and right for the heads, which point
    // down on the left and up on the right: a counter-clockwise turn. The single arc runs from 120
    // to 420 degrees, leaving a gap of 60 at the top, and its head points right, so it turns
    // clockwise.
    if (two) {
        p.drawArc(r, 20 * 16, 140 * 16);
        p.drawArc(r, 200 * 16, 140 * 16);
        arrowHead(p, QPointF(4.2, 14), 100, 5.5, colour);
        arrowHead(p, QPointF(19.8, 10), -80, 5.5, colour);
    } else {
        p.drawArc(r, 120 * 16, 300 * 16);
        arrowHead(p, QPointF(8.0, 4.6), 20, 5.5, colour);
    }
}

// A round indicator lamp with its number (or "!" for the fault lamp), written at 64 x 64.
void lamp(QPainter &p, const QColor &colour, const QString &label)
{
    // Unlike the icons, a lamp is laid out in the pixels of its 64 x 64 image, so the painter must
    // not be scaled.
    const QPointF c(32, 32);
    // The gradient's centre lies up and to the left of the lamp's, which puts the highlight there
    // and the shade at the lower right.
    QRadialGradient g(QPointF(26, 24), 34);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(0.7, colour);
    g.setColorAt(1, colour.darker(125));
    p.setPen(QPen(kInk, 3));
    p.setBrush(g);
    p.drawEllipse(c, 28, 28);
    // Chooses the label colour for contrast. Lightness is the mean of the largest and smallest
    // channel: kOut1 gives (255 + 128) / 2 / 255 = 0.75 and gets dark ink, while kOut2 gives 0.5
    // and gets white.
    const bool dark = colour.lightnessF() > 0.6;
    text(p, QRectF(0, 0, 64, 64), label, 34, dark ? kInk : Qt::white);
}

// The 24-unit icons.
std::map<QString, Painter> icons()
{
    // Each key becomes a file name, so renaming one renames the PNG, and using a key twice
    // silently drops the earlier drawing. A drawing can count on a painter of its own, scaled to
    // the grid and with no brush set; it need not restore anything for the next icon.
    std::map<QString, Painter> m;
    m["newFile"] = [](QPainter &p) {
        page(p, QRectF(4, 2, 14, 19));
        badge(p, QPointF(17, 17), kGreen);
        plus(p, QPointF(17, 17), 3);
    };
    m["openFile"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kAmber.darker(115));
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7), QPointF(20, 7),
                                 QPointF(20, 19), QPointF(2, 19)}));
        p.setBrush(kAmber);
        p.drawPolygon(QPolygonF({QPointF(2, 19), QPointF(5.5, 10), QPointF(23, 10), QPointF(20, 19)}));
    };
    auto floppy = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(18, 3), QPointF(21, 6), QPointF(21, 21),
                                 QPointF(3, 21)}));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3, 9, 6));
        p.drawRoundedRect(QRectF(6, 13, 12, 8), 1, 1);
        p.setPen(ink(1.0, kGrey));
        p.drawLine(QPointF(8, 16), QPointF(16, 16));
        p.drawLine(QPointF(8, 18.5), QPointF(16, 18.5));
    };
    m["Save"] = floppy;
    // `floppy` is captured by copy because the map outlives this function; a reference would
    // dangle by the time the icon is painted.
    m["Save_as"] = [floppy](QPainter &p) {
        floppy(p);
        // A pencil over the corner: save under another name.
        p.save();
        // The pencil is modelled upright around the origin, point down, then turned 45 degrees
        // clockwise and moved. Its point (0, 7) lands near (12, 20), so it leans from the upper
        // right to the lower left.
        p.translate(17, 15);
        p.rotate(45);
        p.setPen(ink(1.2));
        p.setBrush(kAmber);
        p.drawRect(QRectF(-2, -8, 4, 11));
        p.setBrush(kInk);
        p.drawPolygon(QPolygonF({QPointF(-2, 3), QPointF(2, 3), QPointF(0, 7)}));
        p.restore();
    };
    m["application-exit"] = [](QPainter &p) {
        p.setPen(ink(2.6, kRed));
        // From 125 degrees over 290 the arc ends at 415, that is 55, which leaves 70 degrees open
        // around the top for the upright stroke.
        p.drawArc(QRectF(4, 4.5, 16, 16), 125 * 16, 290 * 16);
        p.drawLine(QPointF(12, 2.5), QPointF(12, 11.5));
    };
    m["signout"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(3, 3, 10, 18));
        p.setBrush(Qt::NoBrush);
        p.setPen(ink(2.4, kRed));
        p.drawLine(QPointF(9, 12), QPointF(18, 12));
        arrowHead(p, QPointF(22, 12), 0, 6, kRed);
    };
    m["Undo"] = [](QPainter &p) { curvedArrow(p, false, kBlue); };
    m["Redot"] = [](QPainter &p) { curvedArrow(p, true, kBlue); };
    m["copy"] = [](QPainter &p) {
        page(p, QRectF(3, 2, 12, 15), kLightBlue);
        page(p, QRectF(9, 7, 12, 15));
    };
    m["cut"] = [](QPainter &p) {
        p.setPen(ink(1.8));
        p.drawLine(QPointF(7, 2), QPointF(15.5, 15));
        p.drawLine(QPointF(17, 2), QPointF(8.5, 15));
        p.setPen(ink(1.8, kRed));
        // No brush is set here, so the finger rings stay hollow.
        p.drawEllipse(QPointF(7, 18), 3.3, 3.3);
        p.drawEllipse(QPointF(17, 18), 3.3, 3.3);
    };
    m["paste"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kAmber);
        p.drawRoundedRect(QRectF(3, 4, 14, 18), 1.5, 1.5);
        p.setBrush(kGrey);
        p.drawRoundedRect(QRectF(6.5, 2, 7, 4), 1, 1);
        page(p, QRectF(10, 9, 11, 13));
    };
    m["Delete"] = [](QPainter &p) { trashCan(p, kLightBlue); };
    m["deleteAll"] = [](QPainter &p) {
        trashCan(p, kLightBlue);
        badge(p, QPointF(18, 17), kRed);
        cross(p, QPointF(18, 17), 2.2, Qt::white, 1.6);
    };
    m["settings"] = [](QPainter &p) { gear(p, QPointF(12, 12), 10, kGrey); };
    m["distance"] = [](QPainter &p) {
        p.setPen(ink(1.8));
        p.drawLine(QPointF(3, 6), QPointF(3, 18));
        p.drawLine(QPointF(21, 6), QPointF(21, 18));
        p.setPen(ink(2.0, kBlue));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
        arrowHead(p, QPointF(4, 12), 180, 5, kBlue);
        arrowHead(p, QPointF(20, 12), 0, 5, kBlue);
    };
    m["Intensity"] = [](QPainter &p) {
        p.setPen(ink(1.2));
        const QColor shades[] = {kAmber.lighter(140), kAmber.lighter(115), kAmber, kAmber.darker(120)};
        for (int i = 0; i < 4; ++i) {
            // The bars grow from 5 to 18.5 units in steps of 4.5. A rectangle is placed by its top
            // edge, so 21 - h is what keeps them all standing on y = 21.
            const qreal h = 5 + 4.5 * i;
            p.setBrush(shades[i]);
            p.drawRect(QRectF(2.5 + 5 * i, 21 - h, 4, h));
        }
    };
    m["dataTable"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 4, 18, 16));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 4, 18, 4));
        p.setPen(ink(1.1));
        for (qreal y : {12.0, 16.0})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        p.drawLine(QPointF(9, 8), QPointF(9, 20));
    };
    m["Edition"] = [](QPainter &p) {
        // The same construction as the pencil of Save_as, larger and centred: the point (0, 10)
        // ends up near (5, 19).
        p.save();
        p.translate(12, 12);
        p.rotate(45);
        p.setPen(ink(1.4));
        p.setBrush(kAmber);
        p.drawRect(QRectF(-3, -10, 6, 14));
        p.setBrush(kRed);
        p.drawRect(QRectF(-3, -12, 6, 3));
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF({QPointF(-3, 4), QPointF(3, 4), QPointF(0, 10)}));
        p.restore();
    };
    m["monitor"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(2, 3, 20, 14), 1.5, 1.5);
        p.drawLine(QPointF(12, 17), QPointF(12, 20));
        p.drawLine(QPointF(7, 21), QPointF(17, 21));
        p.setPen(Qt::NoPen);
        // The palette colour is rebuilt with an alpha of 200 so that the dark screen shows through
        // the field a little.
        p.setBrush(QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 200));
        p.drawPath(fieldOfView(QPointF(12, 11.5), 5));
    };
    m["SensorSetting"] = [](QPainter &p) {
        sensor(p, QPointF(10, 9), 7);
        gear(p, QPointF(17.5, 17.5), 5.5, kGrey);
    };
    m["Simulation"] = [](QPainter &p) {
        p.setPen(ink(2.0, kGreen));
        p.drawPolyline(QPolygonF({QPointF(2, 17), QPointF(6, 17), QPointF(6, 7), QPointF(12, 7),
                                  QPointF(12, 17), QPointF(17, 17), QPointF(17, 7), QPointF(22, 7)}));
        p.setPen(ink(1.0, kGrey));
        p.drawLine(QPointF(2, 21), QPointF(22, 21));
    };
    m["Serial"] = [](QPainter &p) { serialPlug(p, QRectF(2, 6, 20, 12)); };
    m["Ethernet"] = [](QPainter &p) { ethernetPlug(p, QRectF(4, 4, 16, 16)); };
    m["Usartsettingt"] = [](QPainter &p) {
        serialPlug(p, QRectF(1, 3, 18, 11));
        gear(p, QPointF(17.5, 17.5), 5.5, kGrey);
    };
    m["EthernetSetting"] = [](QPainter &p) {
        ethernetPlug(p, QRectF(2, 2, 14, 14));
        gear(p, QPointF(17.5, 17.5), 5.5, kGrey);
    };
    m["upload"] = [](QPainter &p) { trayArrow(p, true); };
    m["download"] = [](QPainter &p) { trayArrow(p, false); };
    m["information"] = [](QPainter &p) {
        p.setPen(ink(1.4));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 7), 1.7, 1.7);
        p.drawRoundedRect(QRectF(10.4, 10, 3.2, 8.5), 1, 1);
    };
    m["about"] = [](QPainter &p) {
        p.setPen(ink(1.4));
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        text(p, QRectF(2, 2, 20, 20), QStringLiteral("?"), 15, Qt::white);
    };
    m["reboot"] = [](QPainter &p) { circularArrows(p, kRed, false); };
    m["Refresh"] = [](QPainter &p) { circularArrows(p, kGreen, true); };
    m["China"] = [](QPainter &p) {
        p.setPen(ink(1.0));
        p.setBrush(QColor(0xde, 0x29, 0x10));
        p.drawRect(QRectF(1.5, 4.5, 21, 15));
        // The large star and four small ones.
        auto star = [&p](QPointF c, qreal r, qreal turn) {
            QPolygonF s;
            // Ten corners 36 degrees apart alternate between the outer radius and 0.4 of it,
            // starting straight up; `turn` rotates the star clockwise. The large one at (6, 9) has
            // its first point at (6, 5.8) and inner corners 1.28 from its centre.
            for (int i = 0; i < 10; ++i) {
                const qreal a = fieldsmith::degreesToRadians(-90.0 + turn + 36.0 * i);
                const qreal rr = (i % 2 == 0) ? r : r * 0.4;
                s << QPointF(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xde, 0x00));
            p.drawPolygon(s);
        };
        star(QPointF(6, 9), 3.2, 0);
        star(QPointF(10.5, 6.5), 1.1, 20);
        star(QPointF(12, 8.5), 1.1, 40);
        star(QPointF(12, 11.2), 1.1, 0);
        star(QPointF(10.5, 13.2), 1.1, 20);
    };
    m["English"] = [](QPainter &p) {
        p.setPen(ink(1.0));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(1.5, 4.5, 21, 15), 2, 2);
        text(p, QRectF(1.5, 4.5, 21, 15), QStringLiteral("EN"), 10, Qt::white);
    };
    m["Manual"] = [](QPainter &p) {
        p.setPen(ink());
        p.setBrush(kPaper);
        // The pages mirror each other about the spine at x = 12 and share its ends, (12, 6) and
        // (12, 20), so no gap opens between them.
        QPainterPath left, right;
        left.moveTo(12, 6);
        left.cubicTo(9, 4, 5, 4, 2, 5);
        left.lineTo(2, 19);
        left.cubicTo(5, 18, 9, 18, 12, 20);
        left.closeSubpath();
        right.moveTo(12, 6);
        right.cubicTo(15, 4, 19, 4, 22, 5);
        right.lineTo(22, 19);
        right.cubicTo(19, 18, 15, 18, 12, 20);
        right.closeSubpath();
        p.drawPath(left);
        p.setBrush(kLightBlue);
        p.drawPath(right);
        p.setPen(ink(1.0, kGrey));
        for (qreal y : {9.0, 12.0, 15.0}) {
            p.drawLine(QPointF(4.5, y), QPointF(9.5, y));
            p.drawLine(QPointF(14.5, y), QPointF(19.5, y));
        }
    };
    m["connected"] = [](QPainter &p) { plugPair(p, true); };
    m["disconnected"] = [](QPainter &p) { plugPair(p, false); };
    m["connect"] = [](QPainter &p) {
        serialPlug(p, QRectF(1, 2, 14, 9));
        ethernetPlug(p, QRectF(11, 10, 11, 12));
    };
    // Recording a drive: the usual red dot of a recorder, in a ring.
    m["Record"] = [](QPainter &p) {
        p.setPen(ink(1.6, kGrey));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(kOut3);
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
    };
    // Playing a recording: the scanner's field with a play mark over it.
    m["Replay"] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 110));
        p.drawPath(fieldOfView(QPointF(9, 13), 8));
        sensor(p, QPointF(9, 13), 3);
        QPolygonF play;
        play << QPointF(13, 9) << QPointF(23, 15.5) << QPointF(13, 22);
        // The white outline keeps the dark mark apart from the sensor and field it overlaps, which
        // is why it is drawn last.
        p.setPen(ink(1.2, Qt::white));
        p.setBrush(kInk);
        p.drawPolygon(play);
    };
    m["radar"] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 110));
        p.drawPath(fieldOfView(QPointF(12, 13), 11));
        sensor(p, QPointF(12, 13), 5);
    };
    m["DispCloud"] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        const QPointF c(12, 20);
        // Thirteen points 15 degrees apart go from the left over the top to the right, as -90 is
        // up on the screen. The sine, taken in radians, makes the distance waver around 12: point
        // 6 is 12.8 units above `c`, at y = 7.2. DispLine and DispGraph repeat this formula so
        // that the three icons show one contour; change it in all of them.
        for (int i = 0; i <= 12; ++i) {
            const qreal a = fieldsmith::degreesToRadians(-180.0 + 15.0 * i);
            const qreal r = 12 + 2.5 * qSin(i * 1.1);
            p.drawEllipse(QPointF(c.x() + r * qCos(a) * 0.85, c.y() + r * qSin(a)), 1.6, 1.6);
        }
        p.setBrush(kInk);
        p.drawEllipse(c, 2, 2);
    };
    m["DispLine"] = [](QPainter &p) {
        QPolygonF line;
        const QPointF c(12, 20);
        for (int i = 0; i <= 12; ++i) {
            const qreal a = fieldsmith::degreesToRadians(-180.0 + 15.0 * i);
            const qreal r = 12 + 2.5 * qSin(i * 1.1);
            line << QPointF(c.x() + r * qCos(a) * 0.85, c.y() + r * qSin(a));
        }
        p.setPen(ink(1.8, kBlue));
        p.drawPolyline(line);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(c, 2, 2);
    };
    m["DispGraph"] = [](QPainter &p) {
        QPolygonF area;
        const QPointF c(12, 20);
        // Starting at the sensor's position makes the closed polygon cover everything between it
        // and the contour. The dot is painted afterwards, since the fill would hide it.
        area << c;
        for (int i = 0; i <= 12; ++i) {
            const qreal a = fieldsmith::degreesToRadians(-180.0 + 15.0 * i);
            const qreal r = 12 + 2.5 * qSin(i * 1.1);
            area << QPointF(c.x() + r * qCos(a) * 0.85, c.y() + r * qSin(a));
        }
        p.setPen(ink(1.2, kBlue.darker(130)));
        p.setBrush(kLightBlue);
        p.drawPolygon(area);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(c, 2, 2);
    };
    m["view"] = [](QPainter &p) {
        QPainterPath eye;
        eye.moveTo(2, 12);
        // A quadratic curve passes only halfway to its control point, so the lid peaks at y = 7,
        // not 2. The eye is thus 10 units high, enough for the iris of radius 4.
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.setPen(ink());
        p.setBrush(kPaper);
        p.drawPath(eye);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 12), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
    };
    m["Zoom_in"] = [](QPainter &p) { magnifier(p, true); };
    m["Zoom_out"] = [](QPainter &p) { magnifier(p, false); };

    // The shapes of an output area, in the outputs' first colour.
    auto shapePen = [](QPainter &p) {
        // Common start of the shape icons. Those with two zones change the brush afterwards and
        // keep the pen.
        p.setPen(ink(1.5));
        p.setBrush(kOut1);
    };
    m["ShapePolygon"] = [shapePen](QPainter &p) {
        shapePen(p);
        p.drawPolygon(QPolygonF({QPointF(3, 17), QPointF(6, 5), QPointF(15, 3), QPointF(21, 11),
                                 QPointF(14, 21)}));
    };
    m["ShapeArc"] = [shapePen](QPainter &p) {
        shapePen(p);
        QPainterPath sector;
        sector.moveTo(12, 19);
        // The arc's square is centred on (12, 19), the point the path starts from, so both
        // straight sides are true radii of 14. Sweeping from 30 to 150 degrees makes the sector
        // symmetric about the vertical.
        sector.arcTo(QRectF(-2, 5, 28, 28), 30, 120);
        sector.closeSubpath();
        p.drawPath(sector);
    };
    m["ShapeRectangle"] = [shapePen](QPainter &p) {
        shapePen(p);
        p.drawRect(QRectF(3, 6, 18, 12));
    };
    m["ShapeStraight"] = [shapePen](QPainter &p) {
        shapePen(p);
        p.setBrush(kOut2);
        p.drawRect(QRectF(3, 5, 18, 6));
        p.setBrush(kOut1);
        p.drawRect(QRectF(3, 11, 18, 8));
    };
    m["ShapeFan"] = [shapePen](QPainter &p) {
        shapePen(p);
        QPainterPath outer, inner;
        outer.moveTo(12, 21);
        // Both squares are centred on (12, 21), with radii 18 and 12, so the sectors share their
        // apex and sides. The larger one must be painted first or it would cover the smaller.
        outer.arcTo(QRectF(-6, 3, 36, 36), 50, 80);
        outer.closeSubpath();
        inner.moveTo(12, 21);
        inner.arcTo(QRectF(0, 9, 24, 24), 50, 80);
        inner.closeSubpath();
        p.setBrush(kOut2);
        p.drawPath(outer);
        p.setBrush(kOut1);
        p.drawPath(inner);
    };
    m["ShapeRatio"] = [shapePen](QPainter &p) {
        shapePen(p);
        const QPolygonF shape({QPointF(-8, 6), QPointF(-6, -6), QPointF(5, -8), QPointF(8, 4), QPointF(0, 8)});
        p.save();
        p.translate(12, 12);
        p.setBrush(kOut2);
        // The outline is given around the origin, so scaling it keeps both copies concentric:
        // corner (8, 4) moves to (9.6, 4.8) and (5.6, 2.8). Mapping the points instead of scaling
        // the painter keeps the pen equally wide on both.
        p.drawPolygon(QTransform::fromScale(1.2, 1.2).map(shape));
        p.setBrush(kOut1);
        p.drawPolygon(QTransform::fromScale(0.7, 0.7).map(shape));
        p.restore();
    };
    return m;
}

// The program's icon for menus and docks: the sensor's field over an area designed in it, on a
// tile that stands out from any desktop. At 16 and 24 pixels the area would be a smudge, so the
// small sizes show only the field and the sensor.
void programIcon(QPainter &p, bool detailed)
{
    // The sensor sits below the middle because its field reaches 9.5 units up, to y = 4.5, but is
    // open underneath.
    const QPointF head(12, 14);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kLightBlue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 130));
    p.drawPath(fieldOfView(head, 9.5));
    // Painted between the field and the sensor: the area starts at the sensor's centre, and that
    // corner has to vanish under it.
    if (detailed) {
        p.setPen(QPen(kInk, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kOut1);
        p.drawPolygon(QPolygonF({head, QPointF(5, 10), QPointF(7.5, 5.5), QPointF(16.5, 5.5), QPointF(19, 10)}));
    }
    // Without the area there is room for a larger sensor, which stays recognisable at small sizes.
    sensor(p, head, detailed ? 3.0 : 4.0);
}

// Reports a failure and returns it instead of exiting, so callers can go on with the other
// pictures and still end with an error code.
bool save(const QImage &image, const QString &path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting; clear pixels
    // also give the PNG its transparent background.
    image.fill(Qt::transparent);
    return image;
}

void usage()
{
    std::fprintf(stderr, "usage: make_icons <output folder>\n"
                         "       make_icons --program-icon <output folder> <name> <size>...\n");
}

// Writes <folder>/<size>x<size>/apps/<name>.png for every size given.
int paintProgramIcon(int argc, char *argv[])
{
    // main() has already dropped the program name and the option, so the folder is argv[0], the
    // name argv[1], and at least one size must follow. The result is the exit code: 2 for bad
    // arguments, 1 when a folder or file could not be written.
    if (argc < 3) {
        usage();
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[0]));
    const QString name = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        bool isNumber = false;
        // toInt() refuses trailing text, so "48px" is rejected rather than read as 48. Sizes are
        // checked one at a time: with "16 abc 32" the first icon is already on disk when the run
        // stops.
        const int size = QByteArray(argv[i]).toInt(&isNumber);
        if (!isNumber || size < 16 || size > 1024) {
            std::fprintf(stderr, "make_icons: %s is not an icon size (16 to 1024)\n", argv[i]);
            return 2;
        }
        // arg() replaces both places, so 48 gives "48x48/apps".
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        // Creates the missing parents too, the output folder included, and succeeds when the
        // folder already exists.
        if (!out.mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(out.filePath(folder)));
            return 1;
        }
        QImage image = canvas(size, size);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        // 32 is the smallest size drawn with the area; anything below gets the plain form.
        programIcon(p, size >= 32);
        // Painting has to be finished before the image is written.
        p.end();
        // `&=` evaluates its right side even after a failure, so the remaining sizes are still
        // written.
        ok &= save(image, out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text painting needs a running GUI application. It comes before the argument checks because
    // it removes Qt's own options, such as -platform, from argc and argv; these would otherwise
    // upset the count below.
    QApplication app(argc, argv);
    // For "make_icons --program-icon out tool 48" argc is 5, and the callee receives the last
    // three.
    if (argc >= 2 && qstrcmp(argv[1], "--program-icon") == 0)
        return paintProgramIcon(argc - 2, argv + 2);
    if (argc != 2) {
        usage();
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    bool ok = true;

    for (const auto &[name, paint] : icons()) {
        QImage image = canvas(48, 48);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // 24 grid units become 48 pixels, which the drawings in icons() rely on.
        p.scale(2, 2);
        paint(p);
        p.end();
        ok &= save(image, out.filePath(name + QStringLiteral(".png")));
    }

    // Lamps: grey when off, lit in the input green or the output's colour.
    struct Lamp {
        QString name;
        QColor colour;
        QString label;
    };
    QList<Lamp> lamps;
    // Each number gets an unlit and a lit lamp. With the five added below that makes 17 files,
    // named after `name`.
    for (int n = 1; n <= 6; ++n) {
        lamps.append({QStringLiteral("Gray%1").arg(n), QColor(0xb8, 0xbe, 0xc4), QString::number(n)});
        lamps.append({QStringLiteral("Green%1").arg(n), QColor(0x3c, 0xc8, 0x50), QString::number(n)});
    }
    lamps.append({QStringLiteral("Yellow1"), kOut1, QStringLiteral("1")});
    lamps.append({QStringLiteral("Orange2"), kOut2, QStringLiteral("2")});
    lamps.append({QStringLiteral("Red3"), kOut3, QStringLiteral("3")});
    lamps.append({QStringLiteral("GrayFault"), QColor(0xb8, 0xbe, 0xc4), QStringLiteral("!")});
    lamps.append({QStringLiteral("GreenFault"), QColor(0x3c, 0xc8, 0x50), QStringLiteral("!")});
    for (const Lamp &l : lamps) {
        QImage image = canvas(64, 64);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        lamp(p, l.colour, l.label);
        p.end();
        ok &= save(image, out.filePath(l.name + QStringLiteral(".png")));
    }

    // The progress dialog's picture: the tool talking to the sensor.
    {
        QImage image = canvas(240, 100);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The coordinates here belong to this picture alone, though the helpers work the same
        // since they take their positions from the caller.
        p.scale(4, 4);  // a 60 x 25 unit drawing
        p.setPen(ink(1.0));
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(2, 4, 18, 12), 1, 1);
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(3.5, 5.5, 15, 9));
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(0.5, 16, 21, 2.5), 1, 1);
        // Dots at x = 24 to 40, green and blue in turn, lead from the computer to the arrow, whose
        // head starts at x = 42.
        for (int i = 0; i < 5; ++i) {
            const qreal x = 24 + 4 * i;
            const QColor c = i % 2 ? kBlue : kGreen;
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(x, 11), 1.1, 1.1);
        }
        arrowHead(p, QPointF(45, 11), 0, 3, kGreen);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 90));
        p.drawPath(fieldOfView(QPointF(52, 12), 8.5));
        sensor(p, QPointF(52, 12), 4.2);
        p.end();
        ok &= save(image, out.filePath(QStringLiteral("ConnectSensor.png")));
    }

    // The About dialog's logo: the sensor and its field at a larger size.
    {
        QImage image = canvas(128, 128);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The floating-point literal matters: a whole-number division would give 5 and fill only
        // 120 of the 128 pixels.
        p.scale(128.0 / 24, 128.0 / 24);
        // Reuses the icon's drawing from a freshly built map. The key must exist there: operator[]
        // would add an empty function for an unknown one, and calling that throws.
        icons()["radar"](p);
        p.end();
        ok &= save(image, out.filePath(QStringLiteral("radar_logo.png")));
    }
    // One failed file is enough for exit code 1, though the others have been written by then.
    return ok ? 0 : 1;
}
