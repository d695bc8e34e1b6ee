/*
 * Lays out one row of replay controls, turns the user's actions on them into signals, and shows
 * whatever state the setters are given. A click on play only emits playToggled; the icon changes
 * when setPlaying is called. The slider works in milliseconds, so its values go out unscaled as
 * seek requests. Duration, position, play state and recorded bits are kept in members, which lets
 * a language change rebuild the translated texts from them.
 */
#include "replay_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace fieldsmith {

namespace {
// One decimal is kept: 12345 ms reads "12.3".
QString secondsText(uint32_t ms) { return QString::number(ms / 1000.0, 'f', 1); }
} // namespace

ReplayBar::ReplayBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReplayBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    file_ = new QLabel(this);
    file_->setObjectName(QStringLiteral("ReplayFile"));
    play_ = new QToolButton(this);
    play_->setObjectName(QStringLiteral("ReplayPlay"));
    play_->setAutoRaise(true);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("ReplayPosition"));
    slider_->setMinimumWidth(160);
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("ReplayTime"));
    time_->setMinimumWidth(100);
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("ReplaySpeed"));
    for (double s : Speeds)
        speed_->addItem(QStringLiteral("%1×").arg(s), s);
    // Index 1 of Speeds is 1.0, normal speed.
    speed_->setCurrentIndex(1);
    sensorCaption_ = new QLabel(this);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("ReplayClose"));
    close_->setAutoRaise(true);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    row->addWidget(file_);
    row->addWidget(play_);
    row->addWidget(slider_, 1);
    row->addWidget(time_);
    row->addWidget(speed_);
    row->addSpacing(8);
    row->addWidget(sensorCaption_);
    for (int k = 0; k < 3; ++k) {
        lamps_[k] = new QLabel(this);
        lamps_[k]->setObjectName(QStringLiteral("RecordedOutput%1").arg(k + 1));
        lamps_[k]->setFixedSize(20, 20);
        lamps_[k]->setScaledContents(true);
        row->addWidget(lamps_[k]);
    }
    row->addWidget(close_);

    connect(play_, &QToolButton::clicked, this, &ReplayBar::playToggled);
    // Emitted while the user drags the handle, so a drag asks for a seek at each step.
    connect(slider_, &QSlider::sliderMoved, this, [this](int v) { emit seekRequested(static_cast<uint32_t>(v)); });
    // Drags arrive here as SliderMove and are left out, since the connection above already serves
    // them. The queued call runs once control is back in the event loop, when value() holds the
    // new position.
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        // Page steps and arrow keys: the value is set after this signal.
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, [this] { emit seekRequested(static_cast<uint32_t>(slider_->value())); },
                                      Qt::QueuedConnection);
    });
    // activated reports only a choice made by the user, so setting the index from code asks for no
    // speed change.
    connect(speed_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { emit speedChosen(speed_->itemData(i).toDouble()); });
    connect(close_, &QToolButton::clicked, this, &ReplayBar::closeRequested);
    setRecordedOutputs(0);
    setPlaying(false);
    retranslate();
}

void ReplayBar::setFileName(const QString &name) { file_->setText(name); }

void ReplayBar::setDuration(uint32_t ms)
{
    duration_ = ms;
    // A shorter range can clamp the current value, which would otherwise emit valueChanged as if
    // the position had moved.
    const QSignalBlocker block(slider_);
    slider_->setRange(0, static_cast<int>(ms));
    // A page step is a twentieth of the recording but at least one second: 60000 ms gives 3000,
    // while 10000 ms gives 500 and is raised to 1000.
    slider_->setPageStep(std::max<int>(1000, static_cast<int>(ms / 20)));
    slider_->setSingleStep(100);
    showTime();
}

void ReplayBar::setPosition(uint32_t ms)
{
    position_ = ms;
    // While the user holds the handle, playback must not pull it away; the stored position and the
    // time text still follow.
    if (!slider_->isSliderDown()) {
        const QSignalBlocker block(slider_);
        slider_->setValue(static_cast<int>(ms));
    }
    showTime();
}

void ReplayBar::setPlaying(bool playing)
{
    playing_ = playing;
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? tr("Pause") : tr("Play"));
}

void ReplayBar::setRecordedOutputs(int bits)
{
    // Bits above the third are dropped. A value of 5 lights the first and third lamps and leaves
    // the second grey.
    recorded_ = bits & 7;
    static const char *const on[3] = {":/images/Yellow1.png", ":/images/Orange2.png", ":/images/Red3.png"};
    static const char *const off[3] = {":/images/Gray1.png", ":/images/Gray2.png", ":/images/Gray3.png"};
    for (int k = 0; k < 3; ++k)
        lamps_[k]->setPixmap(QPixmap(QLatin1String(recorded_ & (1 << k) ? on[k] : off[k])));
}

void ReplayBar::showTime()
{
    time_->setText(tr("%1 / %2 s").arg(secondsText(position_), secondsText(duration_)));
}

void ReplayBar::retranslate()
{
    sensorCaption_->setText(tr("Sensor recorded:"));
    sensorCaption_->setToolTip(tr("The outputs the sensor reported during the drive; the lamps below the view show what the current design would output"));
    close_->setToolTip(tr("Close Recording"));
    speed_->setToolTip(tr("Speed"));
    // The play button's tooltip depends on the state, so it is translated again by reapplying the
    // current one.
    setPlaying(playing_);
    showTime();
}

void ReplayBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace fieldsmith
