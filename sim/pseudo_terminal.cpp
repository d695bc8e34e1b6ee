/*
 * Creates a pseudo-terminal and moves bytes between its master side and Qt signals without
 * blocking. Incoming bytes are drained and emitted together; outgoing ones pass through a pending
 * buffer that the write notifier empties whenever the line has room. Opening must succeed before
 * anything can be written, and closing also cleans up after an opening that failed halfway.
 */
#include "pseudo_terminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace fieldsmith::sim {

PseudoTerminal::PseudoTerminal(QObject *parent) : QObject(parent) {}

PseudoTerminal::~PseudoTerminal() { close(); }

void PseudoTerminal::close()
{
    // The notifiers go before the descriptors they watch, so none is left on a closed or reused
    // number. Null pointers and the -1 checks make this work on a half-opened terminal and when
    // called twice.
    delete readNotifier_;
    delete writeNotifier_;
    readNotifier_ = writeNotifier_ = nullptr;
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

bool PseudoTerminal::open(QString *error)
{
    // The message is built before close(), which could overwrite errno.
    const auto fail = [&](const char *what) {
        *error = QStringLiteral("cannot create a pseudo-terminal (%1: %2)")
                     .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return fail("posix_openpt");
    // The slave can be opened only after it has been granted and unlocked.
    if (::grantpt(master_) != 0)
        return fail("grantpt");
    if (::unlockpt(master_) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(master_);
    if (!name)
        return fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return fail("open slave");
    // Raw mode turns off echo, line editing and newline translation. Otherwise binary data would
    // be altered and our own replies would come back as input.
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&raw);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0)
        return fail("tcsetattr");
    // Both loops below run until a call would block; on a blocking descriptor readMaster() would
    // hang once the data ran out.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");

    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, [this] { readMaster(); });
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    // A line with room counts as writable, so this notifier would fire constantly if left on with
    // nothing to send.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] { flushPending(); });
    return true;
}

// Emits once per drain: 5000 waiting bytes need at least two reads but give one signal. The pieces
// follow arrival, not message borders.
void PseudoTerminal::readMaster()
{
    char chunk[4096];
    QByteArray bytes;
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: drained. EIO cannot happen while our own slave descriptor is open.
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}

void PseudoTerminal::write(const QByteArray &bytes)
{
    // Without an open terminal the bytes are dropped; flushPending() needs the notifier that
    // open() creates.
    if (master_ < 0)
        return;
    pending_.append(bytes);
    flushPending();
}

void PseudoTerminal::flushPending()
{
    while (!pending_.isEmpty()) {
        // A write may take only part: if 4096 of 10000 bytes go out, the other 5904 stay at the
        // front, in order.
        const ssize_t n = ::write(master_, pending_.constData(), static_cast<size_t>(pending_.size()));
        if (n > 0) {
            pending_.remove(0, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // The line's buffer is full while nobody reads: wait for room instead of spinning.
    writeNotifier_->setEnabled(!pending_.isEmpty());
}

} // namespace fieldsmith::sim
