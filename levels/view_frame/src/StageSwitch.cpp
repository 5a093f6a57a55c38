/*
 * Keeps the level's current stage and tool index and runs the block registered for the stage. The
 * next and switch methods change the numbers first and then call comeAfter, which runs ToolCome
 * now or after a delay. The block therefore reads the new stage and tool.
 */
#include "view_frame/StageSwitch.hpp"

#include "shell/Effects.hpp"
#include "vel/Node.hpp"

namespace view {

namespace {

constexpr const char* kTimerKey = "ToolCome";

}  // namespace

void StageSwitch::on(int stage, std::function<void()> block) {
    blocks_[stage] = {std::move(block), false, nullptr};
}

void StageSwitch::on(int stage, std::function<void()> block, const char* sound) {
    blocks_[stage] = {std::move(block), true, sound};
}

void StageSwitch::ToolCome() {
    ++calls_;
    const auto it = blocks_.find(stage_);
    // A stage registered with its own sound uses it even when it is null, which makes that stage
    // silent; other stages fall back to sound_.
    const char* sound = it != blocks_.end() && it->second.ownSound ? it->second.sound : sound_;
    if (sound) fx::play(sound);
    if (it != blocks_.end() && it->second.run) it->second.run();
}

void StageSwitch::comeAfter(float seconds) {
    // Zero, a negative delay or no attached level runs the block inside the caller's own call.
    if (seconds <= 0.0f || !level_) {
        ToolCome();
        return;
    }
    // The stage is looked up when the timer fires, not when it is set. The key is what pending()
    // asks about.
    level_->scheduleOnce([this](float) { ToolCome(); }, seconds, kTimerKey);
}

bool StageSwitch::pending() const {
    return level_ && level_->isScheduled(kTimerKey);
}

void StageSwitch::nextStage(float seconds) {
    ++stage_;
    comeAfter(seconds);
}

void StageSwitch::nextTool(float seconds) {
    ++toolIndex_;
    comeAfter(seconds);
}

void StageSwitch::nextStageAndTool(float seconds) {
    ++stage_;
    ++toolIndex_;
    comeAfter(seconds);
}

void StageSwitch::switchTo(int stage, int tool, float seconds) {
    stage_ = stage;
    toolIndex_ = tool;
    comeAfter(seconds);
}

}  // namespace view
