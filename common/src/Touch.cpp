/*
 * Carries touches from the level to the pieces that react to them. LevelTouches wraps each touch
 * in a Finger, which converts the world point into whatever space a piece asks for, and
 * TouchRoutes offers a new touch to the pieces of the current stage in a fixed order. The pieces
 * holding afterwards are listed under the touch's id in owners_, and later moves and the end go
 * only to that list, so several fingers can work at once.
 */
#include "common/Touch.hpp"

#include <algorithm>

#include "common/InputLock.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"

namespace common {

Finger::Finger(vel::Vec2 world, TouchPhase phase, const vel::Node* level, float floorY)
    : world_(world), phase_(phase), level_(level), floorY_(floorY) {}

// A null space means the level's, and without a level the world point is returned unconverted.
vel::Vec2 Finger::raw(const vel::Node* space) const {
    const vel::Node* in = space ? space : level_;
    return in ? in->convertToNodeSpace(world_) : world_;
}

vel::Vec2 Finger::at(const vel::Node* space) const {
    return at(space, floorY_);
}

vel::Vec2 Finger::at(const vel::Node* space, float floorY) const {
    vel::Vec2 p = raw(space);
    // A touch into a space that cannot be reached (a close-up shrunk to nothing) stays nowhere.
    if (vel::isUnreachable(p)) return p;
    // Only moves are held above the floor; a touch that begins or ends below it keeps its real
    // height. With a floor of 100, a move at y 80 reads as 100.
    if (phase_ == TouchPhase::Moved && p.y < floorY) p.y = floorY;
    return p;
}

// ---- routes -------------------------------------------------------------------------------

void TouchRoutes::first(std::initializer_list<TouchPiece*> pieces) {
    first_.assign(pieces);
}

void TouchRoutes::last(std::initializer_list<TouchPiece*> pieces) {
    last_.assign(pieces);
}

void TouchRoutes::on(int stage, std::initializer_list<TouchPiece*> pieces) {
    // Setting a stage again replaces its pieces, which keeps at most one route per stage.
    for (Route& r : routes_) {
        if (r.stage == stage) {
            r.pieces.assign(pieces);
            return;
        }
    }
    routes_.push_back({stage, pieces});
}

void TouchRoutes::otherwise(std::initializer_list<TouchPiece*> pieces) {
    otherwise_.assign(pieces);
    hasOtherwise_ = true;
}

// The order is first, then the stage's own pieces, then last, and the first piece to answer true
// stops the offer. Pieces that answered false before it may still have acted on the touch.
bool TouchRoutes::began(int stage, const Finger& finger) const {
    for (TouchPiece* p : first_) {
        if (p->began(finger)) return true;
    }
    // The fallback applies only when the stage has no route. A stage given an empty list counts as
    // routed, so it shuts the fallback out.
    const std::vector<TouchPiece*>* own = hasOtherwise_ ? &otherwise_ : nullptr;
    for (const Route& r : routes_) {
        if (r.stage == stage) {
            own = &r.pieces;
            break;
        }
    }
    if (own) {
        for (TouchPiece* p : *own) {
            if (p->began(finger)) return true;
        }
    }
    for (TouchPiece* p : last_) {
        if (p->began(finger)) return true;
    }
    return false;
}

// A piece may be listed in several routes; keeping its first place only means it gets one call per
// move or end. All stages are included, so a piece still holding after the stage has changed is
// reached too.
std::vector<TouchPiece*> TouchRoutes::every() const {
    std::vector<TouchPiece*> all;
    auto add = [&all](const std::vector<TouchPiece*>& pieces) {
        for (TouchPiece* p : pieces) {
            if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
        }
    };
    add(first_);
    for (const Route& r : routes_) add(r.pieces);
    add(otherwise_);
    add(last_);
    return all;
}

void TouchRoutes::moved(const Finger& finger) const {
    for (TouchPiece* p : every()) {
        if (p->holding()) p->moved(finger);
    }
}

void TouchRoutes::ended(const Finger& finger) const {
    for (TouchPiece* p : every()) {
        if (p->holding()) p->ended(finger);
    }
}

void TouchRoutes::moved(const Finger& finger, const std::vector<TouchPiece*>& owners) const {
    for (TouchPiece* p : owners) {
        // Holding is asked again right before each call, since a piece may have let go since the
        // list was made.
        if (p->holding()) p->moved(finger);
    }
}

void TouchRoutes::ended(const Finger& finger, const std::vector<TouchPiece*>& owners) const {
    for (TouchPiece* p : owners) {
        if (p->holding()) p->ended(finger);
    }
}

std::vector<TouchPiece*> TouchRoutes::holders() const {
    std::vector<TouchPiece*> held = every();
    std::erase_if(held, [](const TouchPiece* p) { return !p->holding(); });
    return held;
}

bool TouchRoutes::holding() const {
    for (TouchPiece* p : every()) {
        if (p->holding()) return true;
    }
    return false;
}

// ---- the level's handlers -----------------------------------------------------------------

void LevelTouches::attach(vel::Layer* level, const TouchRules& rules) {
    level_ = level;
    rules_ = rules;
}

bool LevelTouches::locked() const {
    return rules_.guard && isInputLocked(rules_.guard);
}

// point_ is updated here, before the callers check the lock, so it follows the finger even while
// input is locked.
Finger LevelTouches::finger(vel::Vec2 world, TouchPhase phase) {
    Finger f(world, phase, level_, rules_.floorY);
    point_ = f.at();
    return f;
}

bool LevelTouches::began(const vel::Touch& touch, int stage) {
    return beganAt(touch.getLocation(), stage, touch.getId());
}

void LevelTouches::moved(const vel::Touch& touch) {
    movedAt(touch.getLocation(), touch.getId());
}

void LevelTouches::ended(const vel::Touch& touch) {
    endedAt(touch.getLocation(), touch.getId());
}

void LevelTouches::cancelled(const vel::Touch& touch) {
    cancelledAt(touch.getLocation(), touch.getId());
}

bool LevelTouches::beganAt(vel::Vec2 world, int stage, int id) {
    const Finger f = finger(world, TouchPhase::Began);
    // A touch of this id still listed was never released (the lock swallowed its end).
    owners_.erase(id);
    // Taken before the routes run, so that pieces which start holding because of this touch can be
    // told from those that held already.
    const std::vector<TouchPiece*> before = routes.holders();
    // A lock only keeps the touch from being offered; the touch is still registered below and can
    // adopt a piece left holding.
    if (!locked()) routes.began(stage, f);
    auto ownedElsewhere = [this](const TouchPiece* p) {
        for (const auto& [other, pieces] : owners_) {
            if (std::find(pieces.begin(), pieces.end(), p) != pieces.end()) return true;
        }
        return false;
    };
    // This touch holds what it took hold of, and what still holds from a touch that is over (a
    // slice kept in hand after a rejected swipe waits for the next touch).
    std::vector<TouchPiece*> owned;
    for (TouchPiece* p : routes.holders()) {
        const bool taken = std::find(before.begin(), before.end(), p) == before.end();
        // Say touch 0 drags piece A and touch 1 takes B: A was held before and is listed under 0,
        // so touch 1 owns just B. Had touch 0 ended with A still holding, touch 1 would own both.
        if (taken || !ownedElsewhere(p)) owned.push_back(p);
    }
    owners_[id] = std::move(owned);
    return true;
}

void LevelTouches::movedAt(vel::Vec2 world, int id) {
    const Finger f = finger(world, TouchPhase::Moved);
    // Without lockEveryPhase the lock stops new touches only, and a drag already under way goes
    // on.
    if (rules_.lockEveryPhase && locked()) return;
    const auto it = owners_.find(id);
    if (it != owners_.end()) routes.moved(f, it->second);
}

void LevelTouches::endedAt(vel::Vec2 world, int id) {
    const Finger f = finger(world, TouchPhase::Ended);
    if (rules_.lockEveryPhase && locked()) return;
    const auto it = owners_.find(id);
    if (it == owners_.end()) return;
    // The list is moved out and the entry erased before any piece is called, so a handler that
    // changes owners_ cannot disturb this loop.
    const std::vector<TouchPiece*> owned = std::move(it->second);
    owners_.erase(it);
    routes.ended(f, owned);
}

}  // namespace common
