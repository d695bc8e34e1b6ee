#pragma once

#include <QObject>

namespace fieldsmith {

// The sensor model (device type 0..4) the design is made for, announced to whoever follows it.
class DeviceTypeSetting : public QObject {
    Q_OBJECT
public:
    explicit DeviceTypeSetting(QObject *parent = nullptr);

    int type() const { return type_; }
    // Emits changed() only when the type really changes.
    void setType(int type);

signals:
    void changed(int type);

private:
    int type_ = 0;
};

} // namespace fieldsmith
