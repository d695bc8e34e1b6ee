#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QSlider;
class QToolButton;
class ViewWindow;

namespace fieldsmith {

class StatusText;

// The status-bar read-out of a cursor position given in scene millimetres (Y down):
// the sensor-frame X and Y, the distance and the angle in degrees.
QString coordinateReadout(QPoint sceneCoord);

// The bottom bar around the view: the zoom slider and the zoom buttons kept in step with the
// view's zoom in both directions, and the cursor position read out in the status bar.
class ViewController : public QObject {
    Q_OBJECT
public:
    // None of the widgets is owned.
    ViewController(ViewWindow *view, QSlider *zoomSlider, QToolButton *zoomIn, QToolButton *zoomOut,
                   StatusText *statusText, int deviceType, QObject *parent);

    // The slider's range for a device type, from its lowest zoom level to the highest, and its
    // value at the lowest.
    void setUpZoomSlider(int deviceType);

public slots:
    void showCoordinate(QPoint sceneCoord);

private:
    QSlider *zoomSlider_;
    StatusText *statusText_;
};

} // namespace fieldsmith
