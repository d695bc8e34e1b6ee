#pragma once

#include "link_reports.h"
#include "serial_comm.h"
#include "user_prompts.h"

namespace fieldsmith {

// For tests that drive the link without the application's presenter: its messages go to the
// installed prompts as the presenter would show them (progress aside).
inline void showLinkMessages(const SERIAL_COMM &link)
{
    QObject::connect(link.reports(), &LinkReports::message, [](const LinkMessage &m) {
        if (m.isWarning())
            prompts().warning(nullptr, linkMessageTitle(m), linkMessageText(m));
        else
            prompts().about(nullptr, linkMessageTitle(m), linkMessageText(m));
    });
}

} // namespace fieldsmith
