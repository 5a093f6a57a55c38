// The toilet's erase canvas: at a tool's first pick the popup as it looks before the tool's work
// is captured into the canvas over it, and the popup below is changed to how it looks after;
// every move then stamps the canvas clear along the finger, and twenty checkpoints over the bowl
// count the progress, 5 % each. The twentieth ends the tool's task and brings in the next tool.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "bathroom_clean/Phase_3_Toilet.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "common/ToolDoneStar.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Texture.hpp"

namespace act = vel::act;
using bathroom::widthTimes;
using common::designPoint;

namespace {

constexpr vel::Vec2 kSet1[20] = {{532, 199}, {434, 210}, {366, 253}, {314, 313}, {293, 391},
                                 {280, 480}, {288, 580}, {336, 641}, {426, 665}, {507, 678},
                                 {600, 675}, {680, 667}, {719, 595}, {739, 527}, {734, 454},
                                 {728, 386}, {709, 322}, {671, 272}, {623, 236}, {702, 631}};
constexpr vel::Vec2 kSet2[20] = {{342, 514}, {360, 552}, {418, 594}, {481, 609}, {561, 603},
                                 {610, 581}, {660, 544}, {672, 476}, {669, 418}, {651, 357},
                                 {621, 309}, {571, 274}, {516, 257}, {448, 269}, {404, 301},
                                 {377, 345}, {360, 389}, {348, 438}, {343, 479}, {515, 591}};
constexpr vel::Vec2 kToolRest[4] = {{900, 290}, {855, 465}, {785, 455}, {907, 380}};

constexpr float kStampFactor = 3.0f;
constexpr float kPercentPerCheckpoint = 5.0f;
constexpr float kDoneLock = 1.8f;

// The stamps of tool k, offset from the finger's path on the screen (design offsets, in the
// canvas's coordinates).
vel::Vec2 stampOffset(int k) {
    switch (k) {
        case 1:
            return designPoint(0, -30);
        case 2:
            return designPoint(-255, -130) + vel::Vec2{widthTimes(0.9), 0};
        default:
            return designPoint(-90, -120) + vel::Vec2{widthTimes(0.9), 0};
    }
}

}  // namespace

namespace bathroom {

vel::Vec2 toiletToolWaitingAt(int k) {
    const vel::Vec2 rest = kToolRest[k - 1];
    return designPoint(rest.x + 1024, rest.y);
}

std::span<const vel::Vec2> toiletCheckpointSet(int set) {
    // Design points map one to one after launch, as the sets are given.
    return set == 1 ? std::span<const vel::Vec2>(kSet1) : std::span<const vel::Vec2>(kSet2);
}

}  // namespace bathroom

void Phase_3::Visit_Toilet_Dirt() {
    ToiletPopup& t = toiletPopup;
    vel::Node* popup = t.popup.layer;
    if (!popup) return;
    vel::TextureCache::instance().removeAllTextures();
    // The capture is taken at full height, whatever the banner strip does to the scene.
    canvas.seed([&] {
        switch (t.currentTool) {
            case 1:
                t.dirtLayer->setVisible(true);
                popup->visit();
                t.dirtLayer->setVisible(false);
                break;
            case 2:
                popup->visit();
                t.liquid->setVisible(true);
                break;
            case 3:
                t.liquid->setVisible(true);
                t.yellowDirt->setVisible(true);
                popup->visit();
                t.liquid->setVisible(false);
                t.yellowDirt->setVisible(false);
                break;
            default:
                break;
        }
    });
}

void Phase_3::startToiletStroke() {
    ToiletPopup& t = toiletPopup;
    if (room->getOpacity() == 255) {
        room->setOpacity(254);
        Visit_Toilet_Dirt();
    }
    t.stampPoint = t.popup.touch;
    canvas.startStroke(t.stampPoint);
}

vel::Rect Phase_3::toiletHitBox() const {
    // The hit node stands in the level layer and the checkpoints in the popup, which is scaled
    // across: its box is compared with theirs in the popup's space.
    const vel::Node* popup = toiletPopup.popup.layer;
    const vel::Rect box = hitNode->getBoundingBox();
    return popup ? common::rectInSpace(box, this, popup) : box;
}

void Phase_3::stampAndCount() {
    ToiletPopup& t = toiletPopup;
    vel::Vec2 p = t.popup.touch;
    if (p.y < 150.0f) p.y = 150.0f;
    t.stampPoint = p;
    common::BrushSpec brush;
    brush.picture = "whitedot.png";
    const float stampScale = kStampFactor * common::designScale();
    brush.scale = {stampScale, stampScale};
    brush.blend = stampBlend;
    brush.offset = stampOffset(t.currentTool);
    // The stroke is measured in the popup's points; each stamp is carried onto the canvas to
    // where the popup shows it, under the finger.
    canvas.strokeTo(p, brush, t.popup.layer);

    if (t.checkpoints.touchFirst(toiletHitBox()) > 0) bar.add(kPercentPerCheckpoint);
    if (t.checkpoints.touched() >= 20) toiletToolDone();
}

void Phase_3::toiletToolDone() {
    ToiletPopup& t = toiletPopup;
    const int k = t.currentTool;
    vel::Sprite* tool = t.tools[k - 1];
    vel::Audio::instance().stopEffect(rubSoundId);
    if (k == 3) bar.slideTo(bathroom::barOutAt());
    bar.set(100.0f);
    common::toolDoneStar(toolStar);
    t.checkpoints.setTouched(0);
    room->setOpacity(255);
    common::lockInput(room, kDoneLock);
    canvas.clear();
    // Let go as a lifted finger does; this also cuts the tool-done sound just started.
    releaseToiletTool();
    common::burstAt(colourStars, t.dirtLayer->getPosition(), common::asset::kParticleSound);
    t.checkpoints.untouchAll();
    play_vocal();
    common::slideToolOut(tool, 0.6f, {}, [this] { bar.set(0.0f); });
    if (k < 4) ToolEntry(1.1f, t.tools[k]);
}
