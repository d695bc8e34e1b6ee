#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace fieldsmith::sim {

// The serial side of the emulator: a pseudo-terminal whose slave path the tool opens as its serial
// port. We keep a slave descriptor of our own open, so the master never sees a hang-up while no
// tool has the port open and the line stays raw from the start.
class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit PseudoTerminal(QObject *parent = nullptr);
    ~PseudoTerminal() override;

    bool open(QString *error);
    QString slavePath() const { return slavePath_; }
    void write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);

private:
    void readMaster();
    void flushPending();
    void close();

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QByteArray pending_;
    QSocketNotifier *readNotifier_ = nullptr;
    QSocketNotifier *writeNotifier_ = nullptr;
};

} // namespace fieldsmith::sim
