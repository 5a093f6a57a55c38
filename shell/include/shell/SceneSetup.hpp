// What every screen and level does when it is made: its scene, the analytics call and the cache
// purge on entering, and its input listeners.
#pragma once

#include <functional>

#include "vel/Events.hpp"
#include "vel/Fwd.hpp"
#include "vel/Ref.hpp"
#include "vel/Scene.hpp"

namespace screen {

// An empty scene holding a new layer of class S (made with vel::make, which runs S::init). When
// the layer cannot be made the scene is returned empty.
template <class S>
vel::Scene* sceneWith() {
    vel::Scene* scene = vel::Scene::create();
    if (!scene) return nullptr;
    if (S* layer = vel::make<S>()) scene->addChild(layer);
    return scene;
}

// Entering a screen: the analytics screen call and event, then the purge of the textures and
// sprite frames that nothing holds.
void enter(const char* screenName, const char* event, const char* itemId);

// A one-by-one touch listener on `node` (scene-graph priority, never swallowing), with the event
// dispatcher switched on. A screen without a cancelled handler ignores a cancelled touch.
void listenToTouches(vel::Node* node, std::function<bool(vel::Touch*)> began,
                     std::function<void(vel::Touch*)> moved, std::function<void(vel::Touch*)> ended,
                     std::function<void(vel::Touch*)> cancelled = {});
// A key listener on `node` with a release handler.
void listenToKeys(vel::Node* node, std::function<void(vel::KeyCode)> released);

// The same with the screen's own handlers: S's onTouchBegan, onTouchMoved and onTouchEnded, and
// its onKeyReleased.
template <class S>
void listenToTouches(S* s) {
    listenToTouches(
        s, [s](vel::Touch* t) { return s->onTouchBegan(t); },
        [s](vel::Touch* t) { s->onTouchMoved(t); }, [s](vel::Touch* t) { s->onTouchEnded(t); });
}

template <class S>
void listenToKeys(S* s) {
    listenToKeys(s, [s](vel::KeyCode k) { s->onKeyReleased(k); });
}

}  // namespace screen
