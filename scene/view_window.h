#pragma once

#include <QGraphicsItem>
#include <QPaintEvent>
#include <QGraphicsView>
#include <QList>
#include <QOpenGLFunctions>
#include <QPainterPath>
#include <QPixmap>
#include <QVector>
#include <QPoint>
#include <QTransform>

// The zoomable view of the sensor's field: one scene unit is one millimetre, the sensor at the origin,
// scene Y pointing down (the sensor's forward direction is up on screen). Draws the grid, range rings,
// axes, the blind-area shading and the axis labels itself, and turns mouse and key input into handle
// operations for the scene controller.
class PaintOutItem;

class ViewWindow : public QGraphicsView, protected QOpenGLFunctions {
    Q_OBJECT
public:
    static constexpr int HighestZoom = 350;
    static constexpr int InitialZoom = 70;

    explicit ViewWindow(QWidget *parent = nullptr);
    ~ViewWindow() override;

    // A type 0..4 sets the scene size, the lowest zoom level and resets the zoom to it; any other
    // value changes neither and leaves the zoom without a lower limit. Applies the zoom either way.
    void SetDeviceType(int type);
    // Clamps the zoom level to the limits, sets the view's scale and announces it.
    void ApplyZoom();

    // Items that a press must never grab (the regions and scans); the list is ours, the items are not.
    QList<QGraphicsItem *> *backgroundItems() { return &backgroundItems_; }

    int zoomLevel() const { return zoomLevel_; }
    double viewScale() const { return viewScale_; }
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    QGraphicsItem *currentHandle() const { return currentHandle_; }
    // True when the viewport draws through OpenGL (false where no context can be made, e.g. headless).
    bool usesOpenGL() const { return openGL_; }

    // View scale of a zoom level: 2^((level - 250) / 50), level 250 being one pixel per millimetre.
    static double scaleForLevel(int level);

    // Whether the areas (the region items among the background items, the lowest of the scene)
    // are drawn into the cached background, below every other item, instead of being laid on at
    // every paint: a live scan repaints the view many times a second while they stay. On by
    // default; the background is drawn anew when an area's picture or the areas' order changes.
    void setAreasInBackground(bool on);
    bool areasInBackground() const { return areasInBackground_; }
    // True when `viewport` is the viewport of a view that draws the areas into its background.
    static bool drawsAreasInBackground(const QWidget *viewport);
    // How many times the background was drawn (into its cache, or directly).
    int backgroundDraws() const { return backgroundDraws_; }

signals:
    void ReleasePointItem();
    void MouseReleaseSignal();
    void AddCenterPointItem();
    void ChangeSetupMatrix(double scale);
    void CurrentCoordSignal(QPoint coord);
    void DeletePointItem(QGraphicsItem *item);
    void MovePointItem(QGraphicsItem *item);
    void ChangeMatrixSignal(int level);

public slots:
    void ZoomInButtonSlots();
    void ZoomOutButtonSlots();
    void ChangeSetupMatrix(int level);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool isBackgroundItem(QGraphicsItem *item) const;
    // A handle may have been deleted by the scene controller since it was pressed.
    bool isLiveItem(QGraphicsItem *item) const;
    const QPainterPath &blindArea();
    void drawLabels(QPainter *painter);
    // The tiles of an image, in device-independent pixels, where anything is drawn.
    static QVector<QRect> paintedTiles(const QImage &image, qreal ratio);
    // The region items among the background items, in the list's order.
    QList<PaintOutItem *> areaItems() const;
    // What the areas' pictures and order depend on.
    QVector<qreal> areasKey() const;

    int zoomLevel_ = InitialZoom;
    double viewScale_ = 1.0;
    int sceneWidth_;
    int sceneHeight_;
    int deviceType_ = -1;  // none yet
    QList<QGraphicsItem *> backgroundItems_;
    QGraphicsItem *currentHandle_ = nullptr;
    bool openGL_ = false;

    QPainterPath blindArea_;
    QSize blindAreaSize_;
    // The axis labels as last drawn for this view transform and viewport size: a live scan repaints
    // the whole view many times a second while they stay the same.
    QPixmap labels_;
    QTransform labelsTransform_;
    bool areasInBackground_ = true;
    int backgroundDraws_ = 0;
    // The areas' key as they were last drawn into the cached background.
    QVector<qreal> areasDrawn_;
    // The parts of labels_ the labels drew on, in the viewport's coordinates.
    QVector<QRect> labelTiles_;
};
