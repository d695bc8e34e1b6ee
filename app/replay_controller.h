#pragma once

#include "area_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QAction;
class QMainWindow;
class QWidget;
class OPTION_SCENE;

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

class ConnectionController;
class DeviceTypeSetting;
class OutputEvaluator;
class RecordingFile;
class ReplayBar;
class TripStrip;
struct Records;

// File ▸ Open Recording: plays a recorded drive into the scan record without a sensor, at 0.5× to
// 4×, from any position. Each revolution reaches the view, the data table and the teaching as a
// live one does (revolutionShown()); the lamps show what the current group of the design would
// output (ioShown()), the replay bar the sensor's recorded outputs, and the time strip under the
// view when each output of the design would trip during the whole drive.
class ReplayController : public QObject {
    Q_OBJECT
public:
    ReplayController(Ui::MainWindow *form, Records &records, ConnectionController *connection,
                     const DeviceTypeSetting &deviceType, OPTION_SCENE *scene, QMainWindow *window, QObject *parent);
    ~ReplayController() override;

    QAction *openAction() const { return open_; }
    QWidget *panel() const { return panel_; }
    ReplayBar *bar() const { return bar_; }
    TripStrip *strip() const { return strip_; }
    bool isReplaying() const { return file_ != nullptr; }
    bool isPlaying() const { return timer_.isActive(); }
    const RecordingFile *recording() const { return file_.get(); }
    uint32_t position() const { return position_; }
    int shownRevolution() const { return shown_; }
    double speed() const { return speed_; }
    int designOutputs() const { return designOutputs_; }

public slots:
    // Asks for a file; refused while a sensor is connected.
    void open();
    // False (with the reason shown) when the file cannot be read.
    bool openFile(const QString &path);
    void close();
    void play();
    void pause();
    void seek(uint32_t ms);
    void setSpeed(double factor);

signals:
    // The scan record holds the revolution at the position.
    void revolutionShown();
    // The recorded inputs at the position and the outputs the design would show for them.
    void ioShown(uint inputs, uint outputs);
    void replayingChanged(bool replaying);
    // Played on, or standing still (paused, at its end, closed).
    void playingChanged(bool playing);

private:
    void tick();
    void show(bool force);
    void updateStrip();
    bool designChanged() const;
    void showScanItems(bool shown);
    void retranslate();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Ui::MainWindow *ui;
    Records &records_;
    ConnectionController *connection_;
    const DeviceTypeSetting &deviceType_;
    OPTION_SCENE *scene_;
    QMainWindow *window_;
    QAction *open_;
    QWidget *panel_;
    ReplayBar *bar_;
    TripStrip *strip_;

    std::unique_ptr<RecordingFile> file_;
    QTimer timer_;
    QElapsedTimer clock_;
    QTimer stripTimer_;
    double speed_ = 1.0;
    uint32_t position_ = 0;
    int shown_ = -1;
    int designOutputs_ = 0;
    int savedLinkType_ = 0;
    // What the lamps and the strip were judged with.
    AreaGroup judgedGroup_;
    int judgedType_ = -1;
    int stripGroup_ = -1;
    AreaGroup stripData_;
    std::unique_ptr<OutputEvaluator> evaluator_;
};

} // namespace fieldsmith
