#pragma once

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace fieldsmith {

// The controls of a replay: play and pause, the position slider with the time, the speed, the
// sensor's recorded outputs (beside the window's lamps, which show the design's) and a button that
// ends the replay. It only shows and asks; the replay controller decides.
class ReplayBar : public QWidget {
    Q_OBJECT
public:
    explicit ReplayBar(QWidget *parent = nullptr);

    void setFileName(const QString &name);
    void setDuration(uint32_t ms);
    void setPosition(uint32_t ms);
    void setPlaying(bool playing);
    // Bits 0..2: the sensor's recorded Out 1 to Out 3.
    void setRecordedOutputs(int bits);

    QToolButton *playButton() const { return play_; }
    QSlider *slider() const { return slider_; }
    QComboBox *speedBox() const { return speed_; }
    QToolButton *closeButton() const { return close_; }
    QLabel *timeLabel() const { return time_; }
    int recordedOutputs() const { return recorded_; }

    static constexpr double Speeds[4] = {0.5, 1.0, 2.0, 4.0};

signals:
    void playToggled();
    void seekRequested(uint32_t ms);
    void speedChosen(double factor);
    void closeRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showTime();

    QToolButton *play_;
    QSlider *slider_;
    QLabel *time_;
    QComboBox *speed_;
    QLabel *sensorCaption_;
    QLabel *lamps_[3];
    QLabel *file_;
    QToolButton *close_;
    uint32_t duration_ = 0;
    uint32_t position_ = 0;
    int recorded_ = 0;
    bool playing_ = false;
};

} // namespace fieldsmith
