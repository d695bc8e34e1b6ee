#include "view_window.h"

ViewWindow::ViewWindow(QWidget *parent)
    : QGraphicsView(parent)
{
}
