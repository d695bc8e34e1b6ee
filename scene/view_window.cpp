#include "view_window.h"

#include "device_type.h"
#include "paint_out.h"

#include <QFont>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QtMath>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int ZoomWheelStep = 10;

int toInt(double v) { return static_cast<int>(v); }

// Halves go upwards: 1000.5 -> 1001, -2000.5 -> -2000.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

QPoint roundedPos(const QPointF &p) { return QPoint(roundHalfUp(p.x()), roundHalfUp(p.y())); }

// Grid and label steps keep the number of lines small at every zoom.
int gridStep(double scale)
{
    if (scale > 3.5)
        return 10;
    if (scale > 0.378929)
        return 100;
    if (scale > 0.0544094)
        return 1000;
    return 10000;
}

int labelStep(double scale)
{
    return scale > 3.5 ? 50 : gridStep(scale);
}

// First multiple of step reached from the edge towards zero (C++ remainder keeps the dividend's sign).
int firstLine(double edge, int step) { return toInt(edge - (toInt(edge) % step)); }

int ringRadius(double x, double y, int step)
{
    const int r = toInt(std::sqrt(x * x + y * y));
    return r - r % step;
}

bool openGLAvailable()
{
    // Without a context (headless platforms) a GL viewport would hang the program: keep the raster one.
    QOpenGLContext probe;
    return probe.create();
}

} // namespace

ViewWindow::ViewWindow(QWidget *parent)
    : QGraphicsView(parent)
    , sceneWidth_(fieldsmith::deviceTypeInfo(0).extentMm)
    , sceneHeight_(fieldsmith::deviceTypeInfo(0).extentMm)
{
    qRegisterMetaType<QGraphicsItem *>();
    ApplyZoom();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    if (openGLAvailable()) {
        auto *gl = new QOpenGLWidget;
        QSurfaceFormat format = gl->format();
        format.setSamples(4);
        gl->setFormat(format);
        setViewport(gl);
        openGL_ = true;
    }
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // Grid, rings, axes and shading change only with the zoom, a pan, a resize or the device type.
    setCacheMode(QGraphicsView::CacheBackground);
    // The cached background is as large as the viewport and opaque, filled with the viewport's
    // own background first: every paint covers what it exposes, and filling it beforehand as well
    // would only be painted over.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewWindow::~ViewWindow() = default;

double ViewWindow::scaleForLevel(int level)
{
    return std::pow(2.0, (level - 250) / 50.0);
}

void ViewWindow::SetDeviceType(int type)
{
    deviceType_ = type;
    if (type >= 0 && type < fieldsmith::DeviceTypeCount) {
        const fieldsmith::DeviceTypeInfo &info = fieldsmith::deviceTypeInfo(type);
        sceneWidth_ = info.extentMm;
        sceneHeight_ = info.extentMm;
        zoomLevel_ = info.lowestZoom;
    }
    ApplyZoom();
}

void ViewWindow::ApplyZoom()
{
    if (zoomLevel_ > HighestZoom)
        zoomLevel_ = HighestZoom;
    if (deviceType_ >= 0 && deviceType_ < fieldsmith::DeviceTypeCount) {
        const int lowest = fieldsmith::deviceTypeInfo(deviceType_).lowestZoom;
        if (zoomLevel_ < lowest)
            zoomLevel_ = lowest;
    }
    viewScale_ = scaleForLevel(zoomLevel_);
    setTransform(QTransform::fromScale(viewScale_, viewScale_), false);
    // The blind area follows the device type, which comes through here too.
    resetCachedContent();
    emit ChangeSetupMatrix(viewScale_);
}

void ViewWindow::ZoomInButtonSlots()
{
    ++zoomLevel_;
    ApplyZoom();
    emit ChangeMatrixSignal(zoomLevel_);
}

void ViewWindow::ZoomOutButtonSlots()
{
    --zoomLevel_;
    ApplyZoom();
    emit ChangeMatrixSignal(zoomLevel_);
}

void ViewWindow::ChangeSetupMatrix(int level)
{
    // No ChangeMatrixSignal here: the slider that called us already shows the level.
    zoomLevel_ = level;
    ApplyZoom();
}

void ViewWindow::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    zoomLevel_ += d > 0 ? ZoomWheelStep : -ZoomWheelStep;
    ApplyZoom();
    emit ChangeMatrixSignal(zoomLevel_);
    event->accept();
}

bool ViewWindow::isBackgroundItem(QGraphicsItem *item) const
{
    return item && backgroundItems_.contains(item);
}

bool ViewWindow::isLiveItem(QGraphicsItem *item) const
{
    return item && scene() && scene()->items().contains(item);
}

void ViewWindow::mousePressEvent(QMouseEvent *event)
{
    QGraphicsItem *item = itemAt(roundedPos(event->localPos()));
    if (isBackgroundItem(item)) {
        // A press on an area or a scan pans the view instead of grabbing the item.
        setInteractive(false);
        currentHandle_ = nullptr;
    } else {
        currentHandle_ = item;
    }
    if (event->button() == Qt::RightButton && currentHandle_)
        emit DeletePointItem(currentHandle_);
    QGraphicsView::mousePressEvent(event);
}

void ViewWindow::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && currentHandle_)
        emit MovePointItem(currentHandle_);
    const QPointF scenePos = mapToScene(roundedPos(event->localPos()));
    emit CurrentCoordSignal(roundedPos(scenePos));
    QGraphicsView::mouseMoveEvent(event);
}

void ViewWindow::mouseReleaseEvent(QMouseEvent *event)
{
    setInteractive(true);
    // No handle on the sensor any more (the centre handle was dragged away): ask for a new one.
    if (isBackgroundItem(itemAt(mapFromScene(QPointF(0, 0)))))
        emit AddCenterPointItem();
    // The final position reaches the model before the undo snapshot is taken of it: each move
    // reports the handle's position of the move before.
    if (currentHandle_) {
        if (isLiveItem(currentHandle_))
            emit MovePointItem(currentHandle_);
        else
            currentHandle_ = nullptr;  // deleted by the right-click that pressed it
        emit ReleasePointItem();
    }
    emit MouseReleaseSignal();
    QGraphicsView::mouseReleaseEvent(event);
}

void ViewWindow::keyPressEvent(QKeyEvent *event)
{
    // Deliberately no base handling: arrow keys must not scroll the field.
    if (event->key() == Qt::Key_Delete && currentHandle_) {
        if (isLiveItem(currentHandle_))
            emit DeletePointItem(currentHandle_);
        else
            currentHandle_ = nullptr;
    }
}

const QPainterPath &ViewWindow::blindArea()
{
    const QSize size(sceneWidth_, sceneHeight_);
    if (blindAreaSize_ != size) {
        const QRectF extent(-sceneWidth_ / 2, -sceneHeight_ / 2, sceneWidth_, sceneHeight_);
        QPainterPath seen;
        seen.arcTo(extent, -45, 270);
        QPainterPath whole;
        whole.addRect(extent);
        blindArea_ = whole - seen;
        blindAreaSize_ = size;
    }
    return blindArea_;
}

void ViewWindow::drawBackground(QPainter *painter, const QRectF &rect)
{
    ++backgroundDraws_;
    const QPointF topLeft = mapToScene(QPoint(0, 0));
    const QPointF bottomRight = mapToScene(QPoint(viewport()->width(), viewport()->height()));
    const double left = topLeft.x(), top = topLeft.y();
    const double right = bottomRight.x(), bottom = bottomRight.y();
    const double scale = viewScale_;
    const int g = gridStep(scale);

    // The cached background keeps the old picture where a pan exposes it: start from a clean one,
    // or the translucent shading would be laid twice.
    painter->fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
    painter->setPen(QPen(QBrush(Qt::gray), toInt(1.2 / scale)));
    painter->setRenderHint(QPainter::Antialiasing, true);

    const int x0 = firstLine(left, g);
    for (int x = x0; x <= right; x += g)
        painter->drawLine(QLine(x, toInt(top), x, toInt(bottom)));
    const int y0 = firstLine(top, g);
    for (int y = y0; y <= bottom; y += g)
        painter->drawLine(QLine(toInt(left), y, toInt(right), y));

    const int corners[4] = {ringRadius(x0, y0, g), ringRadius(right, bottom, g),
                            ringRadius(right, top, g), ringRadius(left, bottom, g)};
    const int rmax = *std::max_element(corners, corners + 4);
    int rmin;
    const auto nearer = [g](double a, double b) {
        const int v = toInt(std::abs(a) < std::abs(b) ? a : b);
        return std::abs(v - v % g);
    };
    if (rect.contains(QPointF(0, 0)))
        rmin = 0;
    else if (rect.intersects(QRectF(-sceneWidth_ / 2, 0, sceneWidth_, 1)))
        rmin = nearer(left, right);
    else if (rect.intersects(QRectF(0, -sceneHeight_ / 2, 1, sceneHeight_)))
        rmin = nearer(top, bottom);
    else
        rmin = *std::min_element(corners, corners + 4);
    for (int r = rmax; r >= rmin && r >= 0; r -= g)
        painter->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));

    painter->setPen(QPen(QBrush(Qt::black), toInt(2 / scale)));
    painter->drawLine(QLine(0, toInt(top), 0, toInt(bottom)));
    painter->drawLine(QLine(toInt(left), 0, toInt(right), 0));

    painter->fillPath(blindArea(), QColor(125, 125, 125, 125));

    if (!areasInBackground_)
        return;
    // The areas, lowest first, as the scene would paint them as its first items: in the view's
    // own render hints, each in its place.
    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHints(renderHints(), true);
    const QTransform view = painter->worldTransform();
    QStyleOptionGraphicsItem option;
    QList<PaintOutItem *> areas = areaItems();
    std::stable_sort(areas.begin(), areas.end(),
                     [](const PaintOutItem *a, const PaintOutItem *b) { return a->zValue() < b->zValue(); });
    for (PaintOutItem *area : areas) {
        if (!area->isVisible())
            continue;
        painter->setWorldTransform(area->sceneTransform() * view);
        area->paint(painter, &option, nullptr);
    }
    painter->setWorldTransform(view);
}

void ViewWindow::setAreasInBackground(bool on)
{
    if (areasInBackground_ == on)
        return;
    areasInBackground_ = on;
    areasDrawn_.clear();
    resetCachedContent();
}

bool ViewWindow::drawsAreasInBackground(const QWidget *viewport)
{
    const auto *view = viewport ? qobject_cast<const ViewWindow *>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport && view->areasInBackground_
           && view->cacheMode().testFlag(QGraphicsView::CacheBackground);
}

QList<PaintOutItem *> ViewWindow::areaItems() const
{
    QList<PaintOutItem *> areas;
    for (QGraphicsItem *item : backgroundItems_) {
        if (auto *area = dynamic_cast<PaintOutItem *>(item); area && area->scene() == scene())
            areas << area;
    }
    return areas;
}

QVector<qreal> ViewWindow::areasKey() const
{
    // Item by item in a fixed order, so that two areas trading places change it.
    QVector<qreal> key;
    for (const PaintOutItem *area : areaItems()) {
        const QPair<int, int> picture = area->pictureKey();
        key << area->zValue() << (area->isVisible() ? 1 : 0) << picture.first << picture.second;
    }
    return key;
}

void ViewWindow::paintEvent(QPaintEvent *event)
{
    // An area or the areas' order changed since they went into the cached background.
    if (drawsAreasInBackground(viewport())) {
        QVector<qreal> key = areasKey();
        if (key != areasDrawn_) {
            areasDrawn_ = std::move(key);
            resetCachedContent();
        }
    }
    QGraphicsView::paintEvent(event);
}

void ViewWindow::drawForeground(QPainter *painter, const QRectF &)
{
    const QTransform transform = painter->worldTransform();
    // Another target (a print, a render of the scene elsewhere) is drawn directly.
    if (transform != viewportTransform() || painter->device() != viewport()) {
        drawLabels(painter);
        return;
    }
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    if (labels_.size() != pixels || labelsTransform_ != transform) {
        labels_ = QPixmap(pixels);
        labels_.setDevicePixelRatio(ratio);
        labels_.fill(Qt::transparent);
        {
            QPainter cache(&labels_);
            cache.setRenderHints(painter->renderHints());
            cache.setWorldTransform(transform);
            drawLabels(&cache);
        }
        labelsTransform_ = transform;
        labelTiles_ = paintedTiles(labels_.toImage(), ratio);
    }
    // The labels take a strip along two edges: only the tiles they drew on are laid over the view.
    painter->setWorldTransform(QTransform());
    for (const QRect &tile : labelTiles_)
        painter->drawPixmap(tile.topLeft(), labels_, QRectF(QPointF(tile.topLeft()) * ratio, QSizeF(tile.size()) * ratio));
    painter->setWorldTransform(transform);
}

QVector<QRect> ViewWindow::paintedTiles(const QImage &image, qreal ratio)
{
    // Tiles of 32 device-independent pixels, those with any pixel that is not fully transparent.
    constexpr int Tile = 32;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = qCeil(argb.width() / ratio), height = qCeil(argb.height() / ratio);
    QVector<QRect> tiles;
    for (int top = 0; top < height; top += Tile) {
        for (int left = 0; left < width; left += Tile) {
            const QRect logical(left, top, qMin(Tile, width - left), qMin(Tile, height - top));
            const QRect pixels = QRect(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio),
                                       qCeil(logical.width() * ratio), qCeil(logical.height() * ratio))
                                     .intersected(argb.rect());
            bool painted = false;
            for (int y = pixels.top(); !painted && y <= pixels.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    if (qAlpha(line[x])) {
                        painted = true;
                        break;
                    }
                }
            }
            if (painted)
                tiles << logical;
        }
    }
    return tiles;
}

void ViewWindow::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The labels stay at the viewport's edges while the field moves under them: moving the pixels
    // along, as a scroll does, would leave them where they were or lose them.
    viewport()->update();
}

void ViewWindow::drawLabels(QPainter *painter)
{
    const QPointF topLeft = mapToScene(QPoint(0, 0));
    const QPointF bottomRight = mapToScene(QPoint(viewport()->width(), viewport()->height()));
    const double left = topLeft.x(), top = topLeft.y();
    const double right = bottomRight.x(), bottom = bottomRight.y();
    const double scale = viewScale_;
    const int step = labelStep(scale);

    QPen pen;
    pen.setColor(Qt::black);
    painter->setPen(pen);
    // Divided by the scale so that the labels stay about ten pixels high at every zoom.
    painter->setFont(QFont(QStringLiteral("Times"), std::max(1, toInt(10 / scale)), QFont::Black, false));

    const double yText = mapToScene(QPoint(0, viewport()->height() - 25)).y();
    for (int x = firstLine(left, step); x <= right; x += step)
        painter->drawText(QPoint(x, toInt(yText)), QString::number(x / 1000.0, 'g', 6));
    // The Y of the tables and the status bar: forward (scene Y up) is positive.
    for (int y = firstLine(top, step); y <= bottom; y += step)
        painter->drawText(QPoint(toInt(left), y), QString::number(-y / 1000.0, 'g', 6));
}
