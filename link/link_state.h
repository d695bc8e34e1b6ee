#pragma once

// What is known of the sensor at the other end of a connection, as one value: whatever the window
// draws from the sensor (the scan, the lamps, "Verified") follows it, so nothing stale shows as live.

#include <QMetaType>
#include <QString>

namespace fieldsmith {

enum class LinkHealth {
    Closed,        // no connection
    Connecting,    // opening; nothing arrived yet
    Live,          // open, and the sensor was heard within the last second
    NoData,        // open, but nothing arrived for more than a second
    NotAnswering,  // open, but a request went unanswered four times: the link gave up
    Lost,          // the connection ended under us (the sensor closed it, the device vanished)
};

struct LinkState {
    // How long nothing may arrive before the link counts as silent.
    static constexpr qint64 SilenceMs = 1000;

    LinkHealth health = LinkHealth::Closed;
    qint64 silentMs = 0;  // NoData: time since the sensor was last heard
    QString reason;       // NotAnswering, Lost: why

    // Open and heard: what the sensor shows may be shown as live, and a write may start.
    bool isLive() const { return health == LinkHealth::Live; }
    // A connection exists (live or not): it can be closed, and a job may run on it.
    bool isOpen() const
    {
        return health == LinkHealth::Live || health == LinkHealth::NoData || health == LinkHealth::NotAnswering;
    }
    bool operator==(const LinkState &o) const
    {
        return health == o.health && silentMs / 1000 == o.silentMs / 1000 && reason == o.reason;
    }
    bool operator!=(const LinkState &o) const { return !(*this == o); }
};

// The state in words, in the language of the moment: "Live", "No data for 3 s", "Lost: why" ...
QString linkStateText(const LinkState &state);

} // namespace fieldsmith

Q_DECLARE_METATYPE(fieldsmith::LinkState)
