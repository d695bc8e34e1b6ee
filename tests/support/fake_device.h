#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <cstring>

namespace fieldsmith {

// A byte pipe for link tests: what the link writes is kept frame by frame, what the test feeds
// is read back.
class FakeDevice : public QIODevice {
public:
    FakeDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return incoming.size() + QIODevice::bytesAvailable(); }

    void feed(const QByteArray &bytes)
    {
        incoming += bytes;
        ++feeding;
        emit readyRead();
        --feeding;
    }
    QByteArray takeRequest() { return written.isEmpty() ? QByteArray() : written.takeFirst(); }

    QList<QByteArray> written;
    QByteArray incoming;
    // Above 0 while the link's receive pass over fed bytes runs.
    int feeding = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int n = static_cast<int>(qMin<qint64>(maxSize, incoming.size()));
        std::memcpy(data, incoming.constData(), static_cast<size_t>(n));
        incoming.remove(0, n);
        return n;
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        written.append(QByteArray(data, static_cast<int>(size)));
        return size;
    }
};

} // namespace fieldsmith
