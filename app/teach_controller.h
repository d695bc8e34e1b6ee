#pragma once

#include "teach_in.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGraphicsScene;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TeachRegionItem;
class ViewWindow;

namespace Ui {
class MainWindow;
class OutputPage;
}

namespace fieldsmith {
class AreaEditingController;
struct AreaModel;
struct ScanBuffers;

// The "Teaching" pages of the three outputs: the region (typed, or dragged in the view after
// "Select"), the method, the offset and "Start Teach", which records the live scan for a shown
// time and turns it into a Polygon of that output in the current group, as one undoable edit.
//
// The link is not its business: it is told whether a sensor is connected (setConnected) and when
// a distance scan has arrived in the scan buffers (scanArrived).
class TeachController : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultRecordingMs = 3000;
    // Without a scan for this long the scan no longer counts as live.
    static constexpr int LiveScanMs = 1000;
    // Enough for several seconds of the fastest stream; further revolutions are not kept.
    static constexpr int MaxRevolutions = 400;

    // The form, the records, the editing controller and the scene are not owned.
    TeachController(Ui::MainWindow *form, AreaModel &model, const ScanBuffers &scan,
                    AreaEditingController *editing, QGraphicsScene *scene, QObject *parent);
    ~TeachController() override;

    // The teaching page of `output` (0 to 2), once its output's page is built. Each page is
    // attached once; an output without its page has nothing to teach from.
    void attachPage(int output, const Ui::OutputPage &page);

    void setRecordingTime(int ms) { recordingMs_ = ms; }
    bool recording() const { return recordingOutput_ >= 0; }
    // The output whose region a drag in the view sets now, -1 when none.
    int selecting() const { return selectingOutput_; }
    // The region of an output's page in model millimetres.
    QRectF region(int output) const;
    TeachRegionItem *regionItem() const { return regionItem_; }
    QProgressBar *progressBar(int output) const { return pages_[output].progress; }
    QPushButton *cancelButton(int output) const { return pages_[output].cancel; }
    QPushButton *teachButton(int output) const { return pages_[output].teach; }

signals:
    // A teach of `output` ended: `changed` when the area was replaced.
    void finished(int output, bool changed);

public slots:
    void setConnected(bool connected);
    // A recorded drive is replayed into the scan buffers: the revolution on show counts as a scan
    // even while the replay stands still, and a teach then takes that one revolution at once.
    void setReplaying(bool replaying);
    // Whether the replay plays on; standing still, it brings no revolution but the one on show.
    void setReplayPlaying(bool playing) { replayPlaying_ = playing; }
    // A distance scan is in the scan buffers.
    void scanArrived();
    // Records the scan for the output's area. A region without size, or no scan arriving, is
    // reported at once (finished with `changed` false) and nothing is recorded.
    void startTeach(int output);
    void cancelTeach();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Page {
        QTabWidget *tabs = nullptr;
        QWidget *teaching = nullptr;
        QSpinBox *cornerX = nullptr, *cornerY = nullptr, *sizeX = nullptr, *sizeY = nullptr;
        QPushButton *select = nullptr;
        QComboBox *method = nullptr;
        QSpinBox *offset = nullptr;
        QCheckBox *simplify = nullptr;
        QPushButton *teach = nullptr;
        QProgressBar *progress = nullptr;
        QPushButton *cancel = nullptr;
    };

    void updateButtons();
    // A scan to teach from: a live one from the sensor, or a replayed revolution on show.
    bool scanOnShow() const;
    void showRegion();
    void setRegionFromDrag(int output, const QPointF &from, const QPointF &to);
    void setSelecting(int output);
    void tick();
    void finish();
    void stopRecording();
    void applyTexts();
    void warn(const QString &text);
    static QString emptyRegionText();

    AreaModel &model_;
    const ScanBuffers &scan_;
    AreaEditingController *editing_;
    ViewWindow *view_;
    QTabWidget *outputTabs_;
    Page pages_[3];
    TeachRegionItem *regionItem_ = nullptr;

    bool connected_ = false;
    bool replaying_ = false;
    bool replayPlaying_ = false;
    // A replayed revolution is in the scan buffers.
    bool frameShown_ = false;
    QTimer liveTimer_;
    QTimer progressTimer_;
    QElapsedTimer elapsed_;
    int recordingMs_ = DefaultRecordingMs;
    int recordingOutput_ = -1;
    int recordingGroup_ = -1;
    TeachSettings recordingSettings_;
    QVector<ScanRevolution> revolutions_;

    int selectingOutput_ = -1;
    bool dragging_ = false;
    QPointF dragFrom_;
};

} // namespace fieldsmith
