#pragma once

#include <QGraphicsView>

// The zoomable view of the sensor's field.
class ViewWindow : public QGraphicsView {
    Q_OBJECT
public:
    explicit ViewWindow(QWidget *parent = nullptr);
};
