// The program's own trace lines: one per audio call and one per scene switch (the host and the
// plug-ins trace their calls themselves), in the trace's "<party> <operation> <arguments>" form.
#pragma once

#include <string>

#include "vel/Audio.hpp"
#include "vel/Director.hpp"

namespace app {

// "audio playEffect "Tap Button.mp3" -> 3", "audio musicVolume 0.3", "audio stopEffect 3", ...
std::string audioTraceLine(const vel::AudioCall& call);

// "scene replace MainScreen", "scene push DogBath", "scene pop Phase_14"; a fade names the scene
// it fades to and ends in " fade". Empty for a refused switch (nothing changed).
std::string sceneTraceLine(const vel::SceneSwitchEvent& event);

}  // namespace app
