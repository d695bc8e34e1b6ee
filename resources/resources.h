#pragma once

namespace fieldsmith {

// Registers the embedded pictures and translations. Static libraries drop resource
// initialisers nobody references, so every entry point calls this once (it is idempotent).
void initResources();

} // namespace fieldsmith
