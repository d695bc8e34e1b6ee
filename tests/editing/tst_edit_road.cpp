// A typed vertex travelling through the real main window: model, undo history, marker,
// thumbnail, in the order in which the window connects them.
#include "area_model.h"
#include "paint_table.h"
#include "point_items.h"
#include "ui_mainwindow.h"
#include "ui_output_page.h"
#include "view_window.h"
#include "window_fixture.h"

#include "test_main.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <memory>

using namespace fieldsmith;

class TestEditRoad : public QObject {
    Q_OBJECT

    // Fresh records and a fresh, shown window for every test function: nothing carries over.
    std::unique_ptr<WindowFixture> w;

private slots:
    void init()
    {
        w = std::make_unique<WindowFixture>();
        w->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    }
    void cleanup()
    {
        w.reset();
    }

    void typedVertexReachesEveryView();
    void undoRedoAndClipboardActions();
    void draggedVertexUndoesAndRedoesWhole();
    void firstUndoGivesTheStartDesign();
};

namespace {

// Scene positions of the vertex handles in the view.
QList<QPointF> handlePositions(QGraphicsScene *scene)
{
    QList<QPointF> out;
    for (QGraphicsItem *item : scene->items())
        if (item->type() == POINT_POINT::Type)
            out << item->scenePos();
    return out;
}

bool isOut1Yellow(const QColor &c) { return c.red() > 180 && c.green() > 180 && c.blue() < 170; }

void clickCell(QTableWidget *table, int row, int column)
{
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Opens the cell's editor as a double-click does, types and commits with Return.
void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop and deletes the editor later.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestEditRoad::typedVertexReachesEveryView()
{
    AreaModel &model = w->records->areaModel;
    QCOMPARE(model.sceneWidth, 12000.0);
    model.groups[1].out1Points = {QPoint(1000, 0), QPoint(0, 1000)};
    Ui::MainWindow *ui = w->form();
    QCOMPARE(model.groups[1].detectionSize, 1);
    QCOMPARE(ui->Area_DetectionSize->currentIndex(), 1);  // the widgets show what the model holds
    QVERIFY(!model.modified);

    clickCell(ui->AreaTableWidget, 1, 0);
    QCOMPARE(model.currentGroup, 1);
    QCOMPARE(w->page(0)->CoordTableWidget->rowCount(), 3);
    QVERIFY(!model.modified);

    QGraphicsScene *scene = ui->graphicsView->scene();
    QVERIFY(handlePositions(scene).contains(QPointF(0, -1000)));

    // The marker is set after the snapshot was taken and before the handles are rebuilt.
    int historyWhenMarked = -1;
    bool oldHandleWhenMarked = false;
    connect(ui->AreaTableWidget->model(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from) {
                if (from.column() == 1 && historyWhenMarked < 0) {
                    historyWhenMarked = model.undoHistory[1].size();
                    oldHandleWhenMarked = handlePositions(scene).contains(QPointF(0, -1000));
                }
            });
    auto *xy = w->page(0)->CoordTableWidget;
    PAINT_TABLE *thumb = qobject_cast<PAINT_TABLE *>(ui->AreaTableWidget->cellWidget(1, 2));
    QVERIFY(thumb);

    typeIntoCell(xy, 1, 1, "-2000");
    QCOMPARE(model.groups[1].out1Points, QVector<QPoint>({QPoint(1000, 0), QPoint(-2000, 1000)}));
    QCOMPARE(xy->item(1, 1)->text(), QString("-2000"));
    QCOMPARE(w->page(0)->PolarTableWidge->item(1, 1)->text(), QString("2236.07"));
    QVERIFY(model.modified);
    QCOMPARE(model.undoHistory[1].size(), 2);
    QCOMPARE(model.undoHistory[1].last(), model.groups[1]);
    QCOMPARE(historyWhenMarked, 2);
    QVERIFY(oldHandleWhenMarked);
    // The handles now sit on the model's vertices (scene Y points down).
    const QList<QPointF> handles = handlePositions(scene);
    QVERIFY(handles.contains(QPointF(1000, 0)));
    QVERIFY(handles.contains(QPointF(-2000, -1000)));
    QVERIFY(!handles.contains(QPointF(0, -1000)));
    QCOMPARE(ui->AreaTableWidget->item(1, 1)->background().color(), QColor(Qt::green));

    // The thumbnail shows the triangle sensor, (1000, 0), (-2000, 1000): 2236 mm is 50 pixels.
    QImage image(thumb->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    thumb->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint centre(thumb->width() / 2, thumb->height() / 2);
    QVERIFY(image.pixelColor(centre + QPoint(-8, -7)).green() > 150);
    QVERIFY(image.pixelColor(centre + QPoint(8, -12)).green() < 10);
    QVERIFY(image.pixelColor(centre + QPoint(-30, -10)).green() < 10);

    // The view repaints the new Out 1 area: inside the new triangle, not where the old one was.
    QCoreApplication::processEvents();
    const QImage view = ui->graphicsView->viewport()->grab().toImage();
    const auto viewColour = [&](double x, double y) {
        return view.pixelColor(ui->graphicsView->mapFromScene(QPointF(x, y)));
    };
    QVERIFY(isOut1Yellow(viewColour(-333, -333)));
    QVERIFY(!isOut1Yellow(viewColour(300, -600)));
}

void TestEditRoad::undoRedoAndClipboardActions()
{
    AreaModel &model = w->records->areaModel;
    Ui::MainWindow *ui = w->form();
    clickCell(ui->AreaTableWidget, 4, 0);
    QCOMPARE(model.currentGroup, 4);

    typeIntoCell(w->page(0)->CoordTableWidget, 0, 2, "700");
    typeIntoCell(w->page(0)->CoordTableWidget, 1, 1, "-300");
    QCOMPARE(model.groups[4].out1Points, QVector<QPoint>({QPoint(0, 700), QPoint(-300, 0)}));

    ui->Undo->trigger();
    QCOMPARE(model.groups[4].out1Points, QVector<QPoint>({QPoint(0, 700)}));
    QCOMPARE(w->page(0)->CoordTableWidget->rowCount(), 2);  // the tables follow
    ui->Redo->trigger();
    QCOMPARE(w->page(0)->CoordTableWidget->rowCount(), 3);

    // Copy group 4, paste into 5: the edit controls and tables show the pasted group.
    ui->Area_OpenDelay->setCurrentIndex(3);
    emit ui->Area_OpenDelay->activated(3);
    ui->Copy->trigger();
    clickCell(ui->AreaTableWidget, 5, 0);
    QCOMPARE(ui->Area_OpenDelay->currentIndex(), model.groups[5].openDelay);
    ui->Paste->trigger();
    QCOMPARE(model.groups[5], model.groups[4]);
    QCOMPARE(ui->Area_OpenDelay->currentIndex(), 3);
    QCOMPARE(w->page(0)->CoordTableWidget->item(1, 1)->text(), QString("-300"));
    ui->Delete->trigger();
    QCOMPARE(model.groups[5], model.emptyGroup);
    QCOMPARE(w->page(0)->CoordTableWidget->rowCount(), 1);
    ui->DeleteAll->trigger();
    QCOMPARE(model.groups[4], model.emptyGroup);
}

// Redo after a drag gives the position the drag ended at, not the one of the move before.
void TestEditRoad::draggedVertexUndoesAndRedoesWhole()
{
    AreaModel &model = w->records->areaModel;
    Ui::MainWindow *ui = w->form();
    clickCell(ui->AreaTableWidget, 2, 0);
    typeIntoCell(w->page(0)->CoordTableWidget, 0, 2, "1000");
    const QVector<QPoint> before = model.groups[2].out1Points;
    QCOMPARE(before, QVector<QPoint>({QPoint(0, 1000)}));

    ViewWindow *view = ui->graphicsView;
    view->ChangeSetupMatrix(250);  // one pixel a millimetre
    view->centerOn(0, -1000);
    QCoreApplication::processEvents();
    const QPoint start = view->mapFromScene(QPointF(0, -1000));
    const auto mouse = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent ev(type, pos, view->viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &ev);
    };
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(30, -20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, start + QPoint(30, -20), Qt::LeftButton, Qt::NoButton);
    const QVector<QPoint> dropped = model.groups[2].out1Points;
    QCOMPARE(dropped, QVector<QPoint>({QPoint(30, 1020)}));
    QCOMPARE(model.undoHistory[2].last(), model.groups[2]);

    ui->Undo->trigger();
    QCOMPARE(model.groups[2].out1Points, before);
    ui->Redo->trigger();
    QCOMPARE(model.groups[2].out1Points, dropped);
    QCOMPARE(w->page(0)->CoordTableWidget->item(0, 1)->text(), QString("30"));
}

// Undo of the first edit brings back the design the window started with, detection size included.
void TestEditRoad::firstUndoGivesTheStartDesign()
{
    AreaModel &model = w->records->areaModel;
    Ui::MainWindow *ui = w->form();
    clickCell(ui->AreaTableWidget, 6, 0);
    const AreaGroup start = model.groups[6];
    QCOMPARE(ui->Area_DetectionSize->currentIndex(), 1);
    ui->Area_OpenDelay->setCurrentIndex(2);
    emit ui->Area_OpenDelay->activated(2);
    QCOMPARE(model.groups[6].openDelay, 2);

    ui->Undo->trigger();
    QCOMPARE(model.groups[6], start);
    QCOMPARE(ui->Area_DetectionSize->currentIndex(), 1);
    QCOMPARE(ui->Area_OpenDelay->currentIndex(), 0);
}

FIELDSMITH_TEST_MAIN(TestEditRoad)
#include "tst_edit_road.moc"
