// The stage switch `ToolCome`: it starts the stage now in the stage counter. Each call plays a
// sound ("Panel Entry.mp3" unless the level or the stage's block says otherwise) and runs the
// block of the current stage. The touch handlers and the end steps of action sequences move the
// stage or the tool index on and call it again, at once or once after a delay.
//
//   stages.attach(this);
//   stages.on(0, [this] { dustbinComes(); });
//   stages.on(1, [this] { tray.enter(stages.toolIndex()); });
//   stages.comeAfter(1.5f);          // the first call
//   ...
//   stages.nextStage(1.0f);          // stage + 1, `ToolCome` once after 1 s
#pragma once

#include <functional>
#include <map>

namespace vel {
class Node;
}

namespace view {

class StageSwitch {
public:
    // The level layer runs the switch's one-shot timer.
    void attach(vel::Node* level) { level_ = level; }
    // The sound of every call whose stage has no sound of its own (null: none).
    void setSound(const char* sound) { sound_ = sound; }
    // The block of `stage`, with the call's sound (the switch's) or one of its own (null: none).
    void on(int stage, std::function<void()> block);
    void on(int stage, std::function<void()> block, const char* sound);

    // `ToolCome`: the stage's sound, then its block (a stage without one only sounds).
    void ToolCome();
    // `ToolCome` once after `seconds` (0: at once); a call still pending is replaced.
    void comeAfter(float seconds);
    bool pending() const;
    // The stage grows by 1, then `ToolCome` at once or once after `seconds`.
    void nextStage(float seconds = 0.0f);
    // The tool index grows by 1, then `ToolCome` at once or once after `seconds`.
    void nextTool(float seconds = 0.0f);
    // The stage and the tool index both grow by 1, then `ToolCome` at once or once after
    // `seconds` (a stage of its own between two tools of one tray: the pool's dustbin).
    void nextStageAndTool(float seconds = 0.0f);
    // Stage `stage` with tool `tool` in play, then `ToolCome` at once or once after `seconds`: a
    // level whose stages do not follow one another (a stage that comes back with its next tool).
    void switchTo(int stage, int tool, float seconds = 0.0f);
    // Where the switch starts, before its first call: stage 0 with tool 1 unless the level's
    // stages are numbered from elsewhere.
    void startAt(int stage, int tool = 1) {
        stage_ = stage;
        toolIndex_ = tool;
    }

    // The stage counter (0 on entry) and the 1-based tool index of the tray tool in play.
    int stage() const { return stage_; }
    int toolIndex() const { return toolIndex_; }
    // The tests' way straight to a stage: the counters set, nothing run.
    void jumpTo(int stage, int tool = 1) { startAt(stage, tool); }
    // How many times `ToolCome` ran.
    int calls() const { return calls_; }

private:
    struct Block {
        std::function<void()> run;
        bool ownSound = false;
        const char* sound = nullptr;
    };

    int stage_ = 0;
    int toolIndex_ = 1;
    vel::Node* level_ = nullptr;
    const char* sound_ = "Panel Entry.mp3";
    std::map<int, Block> blocks_;
    int calls_ = 0;
};

}  // namespace view
