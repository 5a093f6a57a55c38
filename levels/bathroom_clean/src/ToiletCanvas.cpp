// The toilet's erase canvas: at a tool's first pick the popup as it looks before the tool's work
// is captured into the canvas over it, and the popup below is changed to how it looks after;
// every move then stamps the canvas clear along the finger, and twenty checkpoints over the bowl
// count the progress, 5 % each. The last ends the tool's task and brings in the next tool.
#include "Shared.hpp"
#include "ToiletPopup.hpp"
#include "bathroom_clean/Phase_3.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Rects.hpp"
#include "phase_frame/PhaseTools.hpp"
#include "phase_frame/ToolDoneStar.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Texture.hpp"

using common::designPoint;

namespace bathroom_clean {

namespace {

constexpr vel::Vec2 kSet1[kCheckpointCount] = {
    {532, 199}, {434, 210}, {366, 253}, {314, 313}, {293, 391}, {280, 480}, {288, 580},
    {336, 641}, {426, 665}, {507, 678}, {600, 675}, {680, 667}, {719, 595}, {739, 527},
    {734, 454}, {728, 386}, {709, 322}, {671, 272}, {623, 236}, {702, 631}};
constexpr vel::Vec2 kSet2[kCheckpointCount] = {
    {342, 514}, {360, 552}, {418, 594}, {481, 609}, {561, 603}, {610, 581}, {660, 544},
    {672, 476}, {669, 418}, {651, 357}, {621, 309}, {571, 274}, {516, 257}, {448, 269},
    {404, 301}, {377, 345}, {360, 389}, {348, 438}, {343, 479}, {515, 591}};

constexpr float kStampFactor = 3.0f;
// The stamps' blend: every pixel they cover becomes transparent.
constexpr vel::BlendFunc kStampBlend{vel::gl::GL_ZERO, vel::gl::GL_ONE_MINUS_DST_ALPHA};
constexpr float kPercentPerCheckpoint = 100.0f / kCheckpointCount;
constexpr float kDoneLock = 1.8f;

// The stamps of tool k, offset from the finger's path on the screen (design offsets, in the
// canvas's coordinates).
vel::Vec2 stampOffset(int k) {
    switch (k) {
        case 1:
            return designPoint(0, -30);
        case 2:
            return designPoint(-255, -130) + vel::Vec2{common::widthTimes(0.9), 0};
        default:
            return designPoint(-90, -120) + vel::Vec2{common::widthTimes(0.9), 0};
    }
}

}  // namespace

std::span<const vel::Vec2> toiletCheckpointSet(int set) {
    // Design points map one to one after launch, as the sets are given.
    return set == 1 ? std::span<const vel::Vec2>(kSet1) : std::span<const vel::Vec2>(kSet2);
}

void ToiletPopup::placeCheckpoints(int set) {
    checkpoints.placeAt(toiletCheckpointSet(set));
}

void ToiletPopup::visitDirt() {
    vel::Node* popup = layer();
    if (!popup) return;
    vel::TextureCache::instance().removeAllTextures();
    // The capture is taken at full height, whatever the banner strip does to the scene.
    level_.canvas.seed([&] {
        switch (toolSet.current()) {
            case 1:
                dirtLayer->setVisible(true);
                popup->visit();
                dirtLayer->setVisible(false);
                break;
            case 2:
                popup->visit();
                liquid->setVisible(true);
                break;
            case 3:
                liquid->setVisible(true);
                yellowDirt->setVisible(true);
                popup->visit();
                liquid->setVisible(false);
                yellowDirt->setVisible(false);
                break;
            default:
                break;
        }
    });
}

void ToiletPopup::startStroke() {
    if (level_.background->getOpacity() == 255) {
        level_.background->setOpacity(254);
        level_.Visit_Toilet_Dirt();
    }
    // The stroke starts where the finger came down, in the popup's points.
    stampPoint = common::pointInSpace(level_.touches.point(), &level_, layer());
    level_.canvas.startStroke(stampPoint);
}

vel::Rect ToiletPopup::hitBox() const {
    // The hit node stands in the level layer and the checkpoints in the popup, which is scaled
    // across: its box is compared with theirs in the popup's space.
    const vel::Rect box = level_.hitNode->getBoundingBox();
    return layer() ? common::rectInSpace(box, &level_, layer()) : box;
}

void ToiletPopup::stampAndCount(const common::Finger& finger) {
    const vel::Vec2 p = finger.at(layer());
    stampPoint = p;
    const float stampScale = kStampFactor * common::designScale();
    const common::BrushSpec brush{
        .picture = common::asset::kBrushDot,
        .scale = {stampScale, stampScale},
        .blend = kStampBlend,
        .offset = stampOffset(toolSet.current()),
    };
    // The stroke is measured in the popup's points; each stamp is carried onto the canvas to
    // where the popup shows it, under the finger.
    level_.canvas.strokeTo(p, brush, layer());

    if (checkpoints.touchFirst(hitBox()) > 0) level_.bar.add(kPercentPerCheckpoint);
    if (checkpoints.done()) toolDone();
}

void ToiletPopup::toolDone() {
    const int k = toolSet.current();
    vel::Sprite* tool = tools[k - 1];
    vel::Audio::instance().stopEffect(level_.rubSoundId);
    if (k == 3) level_.bar.slideTo(barOutAt());
    level_.bar.set(100.0f);
    phase::toolDoneStar(level_.toolStar);
    checkpoints.setTouched(0);
    level_.background->setOpacity(255);
    common::lockInput(level_.background, kDoneLock);
    level_.canvas.clear();
    // Let go as a lifted finger does; this also cuts the tool-done sound just started.
    toolSet.release();
    common::burstAt(level_.colourStars, dirtLayer->getPosition(), common::asset::kParticleSound);
    checkpoints.untouchAll();
    level_.play_vocal();
    phase::slideToolOut(tool, 0.6f, {}, [this] { level_.bar.set(0.0f); });
    if (k < 4) level_.ToolEntry(1.1f, tools[k]);
}

}  // namespace bathroom_clean
