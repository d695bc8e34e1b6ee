/*
 * Keeps a zoom slider and the view in step, writes the cursor position to the status bar, and
 * switches how a scan is drawn. Slider changes drive the view, while zoom changes made in the view
 * come back through ChangeMatrixSignal and move the slider. The display slots and
 * applyDisplayStyle meet in setDisplayStyle, which does nothing until setDisplayStyleControls has
 * supplied a scan record.
 */
#include "view_controller.h"

#include "device_type.h"
#include "option_scene.h"
#include "scan_buffers.h"
#include "polar.h"
#include "view_window.h"

#include <QAction>
#include <QSlider>
#include "status_text.h"
#include <QToolButton>

namespace fieldsmith {

QString coordinateReadout(QPoint sceneCoord)
{
    const int x = sceneCoord.x();
    // Scene Y grows downward, so the sign is turned: scene point (300, -400) reads as X 300, Y
    // 400, R 500.
    const int y = -sceneCoord.y();
    const Polar polar = XYToPolar(x, y);
    return QStringLiteral("X: %1 [mm], Y: %2 [mm] | R: %3 [mm], Th: %4 [deg]")
        .arg(x)
        .arg(y)
        .arg(QString::number(polar.radius, 'g', 6))
        .arg(QString::number(radiansToDegrees(polar.angle), 'g', 6));
}

ViewController::ViewController(ViewWindow *view, QSlider *zoomSlider, QToolButton *zoomIn, QToolButton *zoomOut,
                               StatusText *statusText, int deviceType, QObject *parent)
    : QObject(parent)
    , zoomSlider_(zoomSlider)
    , statusText_(statusText)
{
    // Set up before the slider drives the view: the view takes its first zoom from its own
    // device type when the window applies it.
    setUpZoomSlider(deviceType);

    connect(view, &ViewWindow::CurrentCoordSignal, this, &ViewController::showCoordinate);
    // The slider drives the zoom; the buttons and the wheel move the slider back.
    connect(zoomSlider, &QSlider::valueChanged, view, qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    // Closes a loop with the connection above; it comes to rest because QSlider emits valueChanged
    // only when its value really changes.
    connect(view, &ViewWindow::ChangeMatrixSignal, zoomSlider, &QSlider::setValue);
    connect(zoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    connect(zoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

void ViewController::setUpZoomSlider(int deviceType)
{
    const int lowest = deviceTypeInfo(deviceType).lowestZoom;
    zoomSlider_->setMaximum(ViewWindow::HighestZoom);
    zoomSlider_->setTickPosition(QSlider::TicksBelow);
    zoomSlider_->setMinimum(lowest);
    // Once the constructor has connected the slider, a later change of value here also reaches the
    // view through valueChanged.
    zoomSlider_->setValue(lowest);
}

void ViewController::showCoordinate(QPoint sceneCoord)
{
    statusText_->showMessage(coordinateReadout(sceneCoord));
}

void ViewController::setDisplayStyleControls(ScanBuffers *scan, OPTION_SCENE *scene, QAction *graph,
                                             QAction *cloud, QAction *line)
{
    scan_ = scan;
    scene_ = scene;
    // The index is the style number, so the order graph, cloud, line must match the slots' 0, 1
    // and 2.
    styleActions_[0] = graph;
    styleActions_[1] = cloud;
    styleActions_[2] = line;
}

int ViewController::displayStyle() const { return scan_ ? scan_->DisplayMode : 0; }

void ViewController::applyDisplayStyle(int style) { setDisplayStyle(style == 1 || style == 2 ? style : 0); }

void ViewController::OpenDispGraphSlot() { setDisplayStyle(0); }
void ViewController::OpenDispCloudSlot() { setDisplayStyle(1); }
void ViewController::OpenDispLineSlot() { setDisplayStyle(2); }

void ViewController::setDisplayStyle(int style)
{
    if (!scan_)
        return;
    scan_->DisplayMode = style;
    for (int i = 0; i < 3; ++i) {
        // A QAction that is not checkable does not report itself checked, so this also clears the
        // previous style's mark; the chosen one must become checkable before setChecked can work.
        styleActions_[i]->setCheckable(i == style);
        if (i == style)
            styleActions_[i]->setChecked(true);
    }
    scene_->UpdataPaintOutline();
}

} // namespace fieldsmith
