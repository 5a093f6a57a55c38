// The game's handlers of the host activity's native methods.
#pragma once

#include "platform/NativeEntryPoints.hpp"

// The handlers, as the platform calls them (on the engine thread, but applovinIdSet).
plat::NativeEntryPoints nativeHandlers();
// Installs them with the platform.
void installNativeHandlers();
