/*
 * Holds the steps screens share when they are set up: logging the visit, dropping cached pictures
 * that are no longer used, and attaching touch and key listeners. Listeners are registered with
 * the director's dispatcher against the given node, and the callbacks are moved into them.
 */
#include "shell/SceneSetup.hpp"

#include "shell/AdNetwork.hpp"
#include "vel/Director.hpp"
#include "vel/SpriteFrame.hpp"
#include "vel/Texture.hpp"

namespace screen {

void enter(const char* screenName, const char* event, const char* itemId) {
    AdNetwork::logScreenEvent(screenName, event, itemId);
    vel::TextureCache::instance().removeUnusedTextures();
    vel::SpriteFrameCache::instance().removeUnusedSpriteFrames();
}

void listenToTouches(vel::Node* node, std::function<bool(vel::Touch*)> began,
                     std::function<void(vel::Touch*)> moved, std::function<void(vel::Touch*)> ended,
                     std::function<void(vel::Touch*)> cancelled) {
    vel::EventDispatcher& events = vel::Director::instance().getEventDispatcher();
    vel::TouchListener* touches = vel::TouchListener::create();
    // Touches are not swallowed, so a panel and the level beneath it can both hear the same touch.
    touches->swallowTouches = false;
    touches->onTouchBegan = std::move(began);
    touches->onTouchMoved = std::move(moved);
    touches->onTouchEnded = std::move(ended);
    touches->onTouchCancelled = std::move(cancelled);
    events.addTouchListener(touches, node);
    // This switches on the whole dispatcher, not just the new listener.
    events.setEnabled(true);
}

void listenToKeys(vel::Node* node, std::function<void(vel::KeyCode)> released) {
    vel::KeyListener* keys = vel::KeyListener::create();
    keys->onKeyReleased = std::move(released);
    vel::Director::instance().getEventDispatcher().addKeyListener(keys, node);
}

}  // namespace screen
