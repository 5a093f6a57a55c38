// The library's init entry: creates the application object (replacing any earlier one). The shell
// defines it; the host's loading of the library (JNI_OnLoad) and the desktop program call it.
#pragma once

void velmora_app_init();
