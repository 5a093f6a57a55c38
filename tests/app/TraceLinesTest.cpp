/*
 * Fixes the text that audio calls and scene switches leave in the trace, which scripts search with
 * expect-call.
 */
#include "TraceLines.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AudioTraceLine, OneLinePerCallInTheTraceForm) {
    // A name with a space is quoted, one without is not. Only playEffect ends in "-> id";
    // stopEffect gives the id as its argument.
    const std::vector<std::pair<vel::AudioCall, std::string>> cases = {
        {{"playEffect", "Tap Button.mp3", 0, 3, false},
         R"(audio playEffect "Tap Button.mp3" -> 3)"},
        {{"playEffect", "rub.mp3", 0, 12, true}, "audio playEffect rub.mp3 loop -> 12"},
        {{"playMusic", "bg.mp3", 0, 0, true}, "audio playMusic bg.mp3 loop"},
        {{"stopMusic", "", 0, 0, false}, "audio stopMusic"},
        {{"musicVolume", "", 0.3f, 0, false}, "audio musicVolume 0.3"},
        {{"effectsVolume", "", 1.0f, 0, false}, "audio effectsVolume 1"},
        {{"stopEffect", "", 0, 7, false}, "audio stopEffect 7"},
        {{"stopAllEffects", "", 0, 0, false}, "audio stopAllEffects"},
        {{"pauseAll", "", 0, 0, false}, "audio pauseAll"},
    };
    for (const auto& [call, line] : cases) EXPECT_EQ(app::audioTraceLine(call), line);
}

TEST(SceneTraceLine, RefusedSwitchesLeaveNoLine) {
    // A refused switch gives an empty string, which stands for no line at all.
    EXPECT_EQ(app::sceneTraceLine({vel::SceneSwitch::Pop, nullptr, nullptr, false}), "");
}

}  // namespace
