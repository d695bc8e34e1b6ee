#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class OPTION_SCENE;
class QAction;
class QSlider;
class QToolButton;
class ViewWindow;

namespace fieldsmith {

class StatusText;
struct ScanBuffers;

// The status-bar read-out of a cursor position given in scene millimetres (Y down):
// the sensor-frame X and Y, the distance and the angle in degrees.
QString coordinateReadout(QPoint sceneCoord);

// The bottom bar around the view: the zoom slider and the zoom buttons kept in step with the
// view's zoom in both directions, and the cursor position read out in the status bar; and how the
// view draws a scan (the display style).
class ViewController : public QObject {
    Q_OBJECT
public:
    // None of the widgets is owned.
    ViewController(ViewWindow *view, QSlider *zoomSlider, QToolButton *zoomIn, QToolButton *zoomOut,
                   StatusText *statusText, int deviceType, QObject *parent);

    // The slider's range for a device type, from its lowest zoom level to the highest, and its
    // value at the lowest.
    void setUpZoomSlider(int deviceType);

    // The scan's display style: the scan record's style, one checked action of the three (graph,
    // cloud, line), the scene repainted. None of them is owned.
    void setDisplayStyleControls(ScanBuffers *scan, OPTION_SCENE *scene, QAction *graph, QAction *cloud,
                                 QAction *line);
    int displayStyle() const;
    // A style as stored or chosen: 1 cloud, 2 line, anything else graph.
    void applyDisplayStyle(int style);

public slots:
    void showCoordinate(QPoint sceneCoord);
    void OpenDispGraphSlot();
    void OpenDispCloudSlot();
    void OpenDispLineSlot();

private:
    void setDisplayStyle(int style);

    QSlider *zoomSlider_;
    StatusText *statusText_;
    ScanBuffers *scan_ = nullptr;
    OPTION_SCENE *scene_ = nullptr;
    QAction *styleActions_[3] = {};
};

} // namespace fieldsmith
