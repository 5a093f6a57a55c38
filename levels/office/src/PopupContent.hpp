// What the office's seven close-ups share beside the step popup: the base of each popup type's
// content and steps (the room it works on, its panel, its hints, its rows, the snap of a new part),
// and the cover that three of them carry aside and back.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "common/Carry.hpp"
#include "common/RubTools.hpp"
#include "office/OfficeView.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Math.hpp"
#include "view_frame/PanelTools.hpp"
#include "view_frame/StepPopup.hpp"

namespace vel {
class Layer;
class Node;
class Sprite;
}  // namespace vel

namespace office {

struct Parts;

// Where every popup dustbin of the office comes to, and where the arrow stands over it.
inline constexpr vel::Vec2 kPopupBinRest{113.0f, 180.0f};
inline constexpr vel::Vec2 kPopupBinArrow{116.0f, 278.0f};
// The rings over a popup's junk as its dustbin comes, and the towel's and brush's places in most
// popups' side panels.
inline constexpr float kJunkRingDelay = 0.5f;
inline constexpr vel::Vec2 kTowelHome{947.0f, 493.0f};
inline constexpr vel::Vec2 kBrushHome{941.0f, 237.0f};
// The finger floors of the popups' drags: a towel, a part or a cover; a brush.
inline constexpr float kWipeFloor = 150.0f;
inline constexpr float kBrushFloor = 100.0f;
// A wipe or a scrub done: the next step this long after (the input locked meanwhile).
inline constexpr float kAfterWipe = 0.3f;

// The content and steps of one popup type, on the level's step popup.
class PopupContent {
public:
    PopupContent(OfficeView& level, int type) : level_(level), type_(type) {}
    virtual ~PopupContent() = default;
    PopupContent(const PopupContent&) = delete;
    PopupContent& operator=(const PopupContent&) = delete;

    // Registers the type's content, steps and touch pieces with the level's popup.
    virtual void define() = 0;
    int type() const { return type_; }

protected:
    // The level's room (its nodes, hint hand, rub throttle), frame, popup and panel tools.
    Parts& room() const;
    view::ViewFrame& frame() const;
    view::StepPopup& popup() const;
    view::PanelTools& panel() const;
    vel::Sprite* tool(int t) const;
    vel::Node* level() const;

    // A sprite of the popup's content at design point `at`, at the design scale.
    static vel::Sprite* add(vel::Node* parent, layout::Picture picture, vel::Vec2 at, int z = 0,
                            layout::NodeLook look = {});
    // `PopupTooEffect(type, step)`, now or after `seconds` on the background (the input locked
    // meanwhile).
    void step(int s) const;
    void stepAfter(float seconds, int s) const;
    // Whether the hit node's box meets `node`'s (both taken in the level layer's space).
    bool hitMeets(const vel::Node* node) const;
    // A design point of the popup as it stands in the level layer (where the rings stand).
    vel::Vec2 inLevel(vel::Vec2 at) const;
    // "PARTICLE1.mp3" and the item burst at a design point of the popup; the praise.
    void burst(vel::Vec2 at) const;
    void praise() const;

    // The hint hand: a drag from `from` to `to` again and again, a swing from `from` between `a`
    // and `b`, a tap at `at` (design points), each a second a pass and "head_click1.png" first.
    void hintDrag(vel::Vec2 from, vel::Vec2 to) const;
    void hintSwing(vel::Vec2 from, vel::Vec2 a, vel::Vec2 b) const;
    void hintTap(vel::Vec2 at, float delay, bool seenAtOnce) const;

    // The rows of the popups' panel tools, dragged themselves: a wiping tool (under the floor of
    // 150, the hit node at the finger, one opacity unit a move, "towel rub.mp3" through the
    // level's throttle; `dusts`: the popup's dust puff at its rubs), a brush (floor 100, held 30
    // left and 50 above the finger, its hit node 60 left and 80 above), and a part without a rub
    // of its own (floor 150), carried by itself or by `carrier`, a sprite of the content.
    view::PanelRow wiper(const char* picture, vel::Vec2 home, bool dusts = true) const;
    view::PanelRow brush(const char* picture, vel::Vec2 home) const;
    view::PanelRow part(const char* picture, vel::Vec2 home, vel::Sprite* carrier = nullptr,
                        common::ToolGrip grip = {}, float floor = kWipeFloor) const;

    // A new part fitted from panel tool t: the tool used up, `fitted` (a sprite of the content,
    // standing where the finger left it) at tag 0 and `z` snaps to `slot` (a move, a grow to 1.2 x
    // and back, `seconds` each), then the burst there and the praise; step `next` after `lock`.
    void fit(int t, vel::Sprite* fitted, vel::Vec2 slot, int z, float seconds, int next,
             float lock) const;

    OfficeView& level_;

private:
    int type_;
};

// One way of a cover: at tag `tag` it is met where the hit node meets the design rectangle `zone`
// (lower-left corner and size, times the window factors), or, without one, the arrow shown at
// `arrowAt` at the pick; it lands at `landAt`, and step `next` follows.
struct CoverWay {
    int tag = 0;
    std::optional<vel::Rect> zone{};
    vel::Vec2 arrowAt{};
    vel::Vec2 landAt{};
    int next = 0;
};

// How a dropped cover lands: a 0.3 s glide and a jump of 5 in 0.3 s with the burst at its end,
// the next step 0.8 s after the drop on the background; or a 0.3 s glide and a pause of 0.3 s,
// then the burst, the praise and the next step at once.
enum class CoverLanding : unsigned char { Jump, Pause };

struct CoverSpec {
    vel::Sprite* cover = nullptr;
    vel::Sprite* follower = nullptr;  // moves with the cover (its dirt; null: none)
    std::array<CoverWay, 2> ways{};   // aside (tag 10) and back (tag 20)
    CoverLanding landing = CoverLanding::Jump;
    std::optional<int> heldZ{};  // its z from the pick on (none: as it is)
    // A touch in the cover's box at another tag is taken and does nothing (no tool or part under
    // it is tried).
    bool blocksOtherTags = false;
};

// A close-up's cover, carried aside and back at the steps that give it its tags: taken in its
// box at either way's tag ("Tap Button.mp3", the hint hand parked), it rides at the finger under
// the floor of 150 with its follower, the hit node at the touch; dropped on the way's target it
// gets tag 0 and lands. A release short of it locks the input 0.5 s and flies both back in 0.3 s.
class PopupCover : public common::TouchPiece {
public:
    void setup(view::ViewFrame& frame, const CoverSpec& spec, std::function<void(int)> step,
               vel::Sprite* hintHand, const vel::Node* space);

    bool began(const common::Finger& finger) override;
    void moved(const common::Finger& finger) override { carry.moved(finger); }
    void ended(const common::Finger& finger) override { carry.ended(finger); }
    bool holding() const override { return carry.holding(); }

    common::CarriedItems carry;

private:
    const CoverWay* way() const;
    void land(const CoverWay& way);

    view::ViewFrame* frame_ = nullptr;
    CoverSpec spec_;
    std::function<void(int)> step_;
    vel::Sprite* hintHand_ = nullptr;
    const vel::Node* space_ = nullptr;
};

}  // namespace office
