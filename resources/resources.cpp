/*
 * Registers the embedded images and translations on the first call; later calls do nothing.
 */
#include "resources.h"

#include <QtGlobal>
#include <QDir>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initFieldsmithQrc()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(translations);
}

namespace fieldsmith {

void initResources()
{
    static const bool done = (initFieldsmithQrc(), true);
    Q_UNUSED(done);
}

} // namespace fieldsmith
