/*
 * Turns an audio call or an accepted scene switch into one line of text, which is returned rather
 * than written; file and scene names pass through plat::traceValue.
 */
#include "TraceLines.hpp"

#include "SceneQuery.hpp"
#include "platform/Trace.hpp"
#include "vel/Scene.hpp"

namespace app {

std::string audioTraceLine(const vel::AudioCall& call) {
    std::string line = "audio " + call.op;
    if (call.op == "playMusic" || call.op == "playEffect") {
        line += " " + plat::traceValue(call.file);
        // The loop mark comes before the id, so a looping effect with id 3 ends in " loop -> 3".
        if (call.loop) line += " loop";
        if (call.op == "playEffect") line += " -> " + std::to_string(call.id);
    } else if (call.op == "musicVolume" || call.op == "effectsVolume") {
        line += " " + plat::traceNumber(call.value);
    } else if (call.op == "stopEffect") {
        line += " " + std::to_string(call.id);
    }
    // An operation that matched no branch still gets a line, with no arguments.
    return line;
}

std::string sceneTraceLine(const vel::SceneSwitchEvent& event) {
    if (!event.accepted) return {};
    const char* kind = "run";
    switch (event.kind) {
        case vel::SceneSwitch::Run:
            kind = "run";
            break;
        case vel::SceneSwitch::Replace:
            kind = "replace";
            break;
        case vel::SceneSwitch::Push:
            kind = "push";
            break;
        case vel::SceneSwitch::Pop:
            kind = "pop";
            break;
    }
    std::string line = std::string("scene ") + kind + " ";
    // The cast gives null for a scene that is no fade, and for a null entering, so both take the
    // last return.
    if (const auto* fade = dynamic_cast<const vel::TransitionFade*>(event.entering)) {
        return line + plat::traceValue(sceneLayerName(fade->getInScene())) + " fade";
    }
    return line + plat::traceValue(sceneLayerName(event.entering));
}

}  // namespace app
