/*
 * Stores the device type before signalling a change, so a slot calling type() reads the new value.
 */
#include "device_type_setting.h"

namespace fieldsmith {

DeviceTypeSetting::DeviceTypeSetting(QObject *parent)
    : QObject(parent)
{
}

void DeviceTypeSetting::setType(int type)
{
    if (type == type_)
        return;
    type_ = type;
    emit changed(type_);
}

} // namespace fieldsmith
