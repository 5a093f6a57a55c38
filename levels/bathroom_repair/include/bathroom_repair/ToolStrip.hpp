// The side panel of tools: a strip that slides in from the right with one icon per tool. The
// child takes a tool by its icon (the icon and the strip hide while the tool is in hand); a
// released tool flies back onto its icon, which then shows again; a finished tool's icon dims and
// is never taken again. Icons carry their state in their opacity: 255 takeable, the dim opacity
// (150) finished.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/DragState.hpp"
#include "vel/Math.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace bathroom_repair {

struct ToolStripStyle {
    float parkedX = 1024.0f;    // the strip waits this far right of its place
    float slideSeconds = 0.5f;  // the strip's slide in
    float iconShift = 500.0f;   // icons wait this far right of their places in the strip
    float iconStagger = 0.1f;   // icon k starts k times this after the strip has arrived
    float iconSeconds = 0.5f;   // the icon's move (back-out eased)
    std::uint8_t dimOpacity = 150;
    float dimSeconds = 0.7f;     // icons fade to the dim opacity while they move in...
    float brightSeconds = 0.5f;  // ...and then back to 255
    float doneDelay = 0.5f;      // a finished tool's icon dims this long after the finish
    float homeSeconds = 0.5f;    // a released tool's flight back onto its icon
    float leaveSeconds = 0.8f;   // the strip's slide out (back-in eased)
};

struct ToolIcon {
    std::string picture;
    vel::Vec2 place;  // in the strip, once it has arrived
};

class ToolStrip {
public:
    // The strip (a plain layer at x = `parkedX`, added to `parent` at `z`), its picture at
    // `pictureAt` (uniform design scale) and the icons (layout x-scale, z = their number,
    // opacity 255), each `iconShift` right of its place.
    void create(vel::Node* parent, const std::string& picture, vel::Vec2 pictureAt,
                const std::vector<ToolIcon>& icons, const ToolStripStyle& style = {}, int z = 0);

    // "Tool Entry & Exit 1.mp3" with the strip's move to x 0; once it is there, icon k, after
    // k x the stagger, "Tool Entry & Exit 1.mp3" together with a fade to the dim opacity and the
    // eased move onto its place, then a fade back to 255. An icon is takeable once it is bright.
    void slideIn();
    // "Tool Entry & Exit 1.mp3" with the strip's eased move back off the screen to the right.
    void slideOut();

    // Whether tool t may be taken at `p`: its icon's box holds `p`, and the icon runs no action
    // and is at 255. `p` is in the strip's space, which is its parent's space once the strip has
    // arrived.
    bool takes(int t, vel::Vec2 p) const;
    // The first icon (1-based) that takes `p`, while the drag state is idle; 0 when none does.
    int iconAt(vel::Vec2 p, const common::DragState& drag) const;
    // Taking tool t: its icon and the strip hide. Returns the icon's position (the drag home).
    vel::Vec2 take(int t);
    // The strip shows again (at a release; the held tool's icon waits for its tool).
    void showStrip();
    // Runs on `tool`: the flight to `home`, then the tool parked and icon t shown, then `done`.
    void returnTool(vel::Node* tool, int t, vel::Vec2 home, std::function<void()> done);
    // Tool t's whole task is done: after the done delay its icon goes to the dim opacity.
    void finish(int t);
    bool finished(int t) const;

    vel::Layer* layer() const { return layer_; }
    vel::Sprite* picture() const { return picture_; }
    int count() const { return static_cast<int>(icons_.size()); }
    // Icon t, 1-based.
    vel::Sprite* icon(int t) const { return icons_.at(static_cast<std::size_t>(t - 1)); }
    const ToolStripStyle& style() const { return style_; }

private:
    void bringIconsIn();

    ToolStripStyle style_;
    vel::Layer* layer_ = nullptr;
    vel::Sprite* picture_ = nullptr;
    std::vector<vel::Sprite*> icons_;
};

}  // namespace bathroom_repair
