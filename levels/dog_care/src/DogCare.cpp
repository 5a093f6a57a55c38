/*
 * Holds what the dog care scenes build alike and how one is laid over another. A scene passes its
 * few differences to the frame spec, then has the dog built as body parts first, eyes on the face
 * next and dirt overlays last. The poop, scoop and trolley helpers return nodes already attached
 * to their parent, leaving the caller to show or restart them. A pushed scene leaves through the
 * guarded pop, which needs a layer of that scene.
 */
#include "DogCare.hpp"

#include "common/Bursts.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/Particles.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace dog_care {

namespace act = vel::act;

namespace {

constexpr const char* kLogTag = "dog_care";

}  // namespace

// The caller's values are the screen name, background, arrow place, hit node z and sub-scene flag;
// changing any other number here changes it for each scene that uses this spec.
view::FrameSpec frameSpec(const SceneFrame& scene) {
    return {.level = {.screenName = scene.screenName,
                      .event = scene.subScene ? "" : "Level14",
                      .itemId = scene.subScene ? "" : "Lid14",
                      .panelZ = 50,
                      .panelShift = 2.1,
                      .logTag = kLogTag,
                      .subScene = scene.subScene},
            .levelNumber = kLevelNumber,
            .panelAcross = false,
            .wideLayerScaleX = 0.8f,
            .background = scene.background,
            .backgroundDelay = 1.0f,
            .firstToolCome = 0.0f,
            .rings = 20,
            .ringScale = 0.8f,
            .ringZ = 50,
            .arrowAt = scene.arrowAt,
            .arrowZ = 50,
            .hitNodeZ = scene.hitNodeZ,
            .fingerFloor = kFingerFloor,
            .burstZ = 30,
            .showerZ = 30,
            .dustZ = 30,
            .blackStripZ = 10};
}

vel::ActionPtr toolPulse(float seconds) {
    return view::pulse(1.1f, 1.0f, seconds);
}

// Both place arrays run tail, body, face, the order the overlays and the idle loops index by.
void addDog(vel::Node* parent, DogNodes& dog, float scale, const std::array<vel::Vec2, 3>& parts,
            const std::array<vel::Vec2, 3>& dirtAt) {
    const layout::ScaleForm at = layout::fixedScale(scale);
    // The tail turns about this low left point rather than its middle, so it swings from its root.
    constexpr layout::NodeLook kByTail = layout::anchoredAt({0.0f, 0.2f});
    const layout::NodeRow dogRows[] = {
        {&dog.tail, parent, "Dog_Popup_Tail.png", {parts[0].x, parts[0].y}, at, 0, kByTail},
        {&dog.body, parent, "Dog_Popup_Body.png", {parts[1].x, parts[1].y}, at},
        {&dog.face, parent, "Dog_Popup_Face.png", {parts[2].x, parts[2].y}, at},
    };
    layout::addNodes(dogRows);
    // The eyes hang on the face and inherit its scale: on a dog at 0.4 they show at 0.4, while
    // passing the scale again would give 0.16.
    constexpr layout::ScaleForm kOwn = layout::fixedScale(1.0f);
    // These rows copy the face pointer, so they can be filled only after the rows above have
    // created the face.
    const layout::NodeRow eyes[] = {
        {&dog.eyeWhite, dog.face, "Dog_Popup_WhitPart.png", {192, 243}, kOwn, -1},
        {&dog.eyeball, dog.face, "Dog_Popup_EyeBall.png", {202, 301}, kOwn, -1},
        {&dog.eyelid, dog.face, "Dog_Popup_EB.png", {192, 244}, kOwn, 0},
    };
    layout::addNodes(eyes);
    addOverlays(parent, "Dog_Popup_Shampoo_Dirt_%d.png", dog.shampooDirts, scale, dirtAt);
    addOverlays(parent, "Dog_Popup_Soap_Dirt_%d.png", dog.soapDirts, scale, dirtAt);
}

void addOverlays(vel::Node* parent, const char* format, std::array<vel::Sprite*, kDogParts>& into,
                 float scale, const std::array<vel::Vec2, 3>& at, int z, int opacity) {
    for (int k = 1; k <= kDogParts; ++k) {
        const vel::Vec2 p = at[static_cast<std::size_t>(k - 1)];
        layout::NodeLook look = layout::withOpacity(opacity);
        // The tail's overlay needs the tail's own anchor, or the two would drift apart as they
        // turn by the same angle.
        if (k == 1) look.anchor = vel::Vec2{0.0f, 0.2f};
        into[static_cast<std::size_t>(k - 1)] = layout::addNode({.parent = parent,
                                                                 .picture = {format, k},
                                                                 .at = {.x = p.x, .y = p.y},
                                                                 .scale = layout::fixedScale(scale),
                                                                 .z = z,
                                                                 .look = look});
    }
}

// The system is added stopped and stays so until someone resets it. It sits 15 above the pile's
// centre: a 100 by 60 pile gets it at (50, 45).
vel::ParticleSystem* addPoopParticle(vel::Sprite* pile) {
    const vel::Size size = pile->getContentSize();
    return common::addStoppedSystem(pile, kPoopParticle, {size.width / 2, size.height / 2 + 15}, 0,
                                    {1.0f, 1.0f});
}

vel::Sprite* addScoopLoad(vel::Sprite* scoop) {
    vel::Sprite* load = layout::addNode(
        {.parent = scoop, .picture = kPoopPile, .at = {.x = 56, .y = 56}, .look = layout::kHidden});
    vel::ParticleSystem* particle = addPoopParticle(load);
    // The particle runs its own delayed restart, so the captured pointer is the very node that
    // carries the action.
    particle->runAction(
        act::sequence(act::delay(0.2f), act::call([particle] { particle->resetSystem(); })));
    return load;
}

// The front is centred in the trolley's own frame and moves with it as a child.
vel::Sprite* coverTrolley(vel::Sprite* trolley) {
    vel::Sprite* front = vel::Sprite::create(kTrolleyFront);
    const vel::Size size = trolley->getContentSize();
    front->setPosition({size.width / 2, size.height / 2});
    trolley->addChild(front);
    return front;
}

// Returns true only once the scene is on the stack; on null nothing is pushed, and the caller must
// not wait for a pop.
bool pushSubScene(vel::Scene* scene, const char* what) {
    if (!scene) {
        vel::logLine(vel::LogLevel::Error, kLogTag,
                     std::string(what) + " could not be made; the yard goes on without it");
        return false;
    }
    vel::Director::instance().pushScene(scene);
    return true;
}

bool popSubScene(const vel::Node* layer) {
    vel::Director& director = vel::Director::instance();
    const std::vector<vel::Scene*> stack = director.getSceneStack();
    // The director pops whatever is on top, so a delayed call, such as the bath's one second after
    // its last rinse, must first prove its scene is still there. The empty check has to precede
    // back().
    if (!layer || stack.empty() || stack.back() != layer->getScene()) {
        vel::logLine(vel::LogLevel::Warn, kLogTag,
                     "a scene that is no longer on top is not popped");
        return false;
    }
    director.popScene();
    return true;
}

}  // namespace dog_care
