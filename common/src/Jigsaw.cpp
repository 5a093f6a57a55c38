/*
 * Runs a jigsaw whose pieces have three sprites: a slot, a tray picture and one that is dragged.
 * began picks a piece from the tray and moved makes it follow the finger. Without a hit node,
 * coming near the slot snaps the piece and placed finishes it after the animation, while ended
 * sends an unsnapped piece home. With a hit node, nothing is judged until ended calls dropAt. The
 * free functions build the pieces, shuffle the tray and animate the entry; pieces are numbered
 * from 1.
 */
#include "common/Jigsaw.hpp"

#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Praise.hpp"
#include "common/Rects.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

JigsawRules burstRules(vel::Node* level, vel::ParticleSystem* burst, const SnapStyle& snap,
                       float burstDelay) {
    JigsawRules rules;
    rules.snap = snap;
    rules.burstRunner = level;
    rules.burst = burst;
    rules.burstDelay = burstDelay;
    return rules;
}

// Stops at the shorter of the two lists, so a slot without a tray place makes no piece.
std::vector<JigsawPiece> addPieces(vel::Node* popup, const PieceLayout& layout) {
    std::vector<JigsawPiece> pieces;
    for (std::size_t i = 0; i < layout.slots.size() && i < layout.trayPlaces.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const vel::Vec2 slot = layout.slots[i];
        JigsawPiece p;
        p.slotPlace = designPoint(slot);
        p.trayPlace = layout.trayPlaces[i].point();
        const layout::Picture piece(layout.pieceFormat, k);
        p.slot = layout::addNode({nullptr,
                                  popup,
                                  piece,
                                  {slot.x, slot.y},
                                  layout::byUniform(),
                                  0,
                                  layout.slotsHidden ? layout::kHidden : layout::NodeLook{}});
        p.drag = layout::addNode({nullptr, popup, piece, layout::kParked, layout::byUniform(), 10});
        p.tray = layout::addNode({nullptr, popup, layout::Picture(layout.trayFormat, k),
                                  layout.trayPlaces[i], layout::byUniform()});
        // Zero scale hides the tray picture while it stays visible by flag; landNextFlight gives
        // it its size back.
        if (layout.trayHidden) p.tray->setScale(0.0f);
        pieces.push_back(p);
    }
    return pieces;
}

// Compares two squares of side reach with their corners at the box centres. Both are shifted
// alike, so they meet when the centres are within reach on both axes: with reach 20, a gap of 15
// by 12 meets and a gap of 25 by 0 does not.
bool snapReached(const vel::Node* dragPiece, const vel::Node* slotPiece, float reach) {
    const vel::Rect a{dragPiece->getBoundingBox().center(), {reach, reach}};
    const vel::Rect b{slotPiece->getBoundingBox().center(), {reach, reach}};
    return a.intersectsRect(b);
}

void Jigsaw::begin(std::vector<JigsawPiece> pieces, const JigsawRules& rules) {
    pieces_ = std::move(pieces);
    rules_ = rules;
    drag_.settle();
    inHand_ = 0;
    intro_ = 1;
}

// Animations may still be running on the sprites; placed and the last step of release test
// active() before they look up a piece.
void Jigsaw::end() {
    drag_.settle();
    inHand_ = 0;
    pieces_.clear();
}

void Jigsaw::putHitNodeAt(vel::Vec2 p) const {
    vel::Node* hit = rules_.judgeByHitNode;
    if (!hit) return;
    // A jigsaw without a space of its own stands in the level layer, beside the hit node.
    const vel::Node* to = hit->getParent();
    hit->setPosition(space_ && to ? pointInSpace(p, space_, to) : p);
}

bool Jigsaw::pick(vel::Vec2 p, vel::Vec2& home) {
    if (!drag_.idle()) return false;
    for (int k = 1; k <= count(); ++k) {
        vel::Sprite* tray = piece(k).tray;
        if (!tray->getBoundingBox().containsPoint(p)) continue;
        // A hidden tray picture belongs to a piece that is in hand or already placed. The search
        // goes on, since another piece may lie under the same point.
        if (tray->getNumberOfRunningActions() > 0 || !tray->isVisible()) continue;
        if (rules_.needsTakeable && !isTakeable(tray)) continue;
        vel::Audio::instance().playEffect(asset::kTapSound);
        inHand_ = k;
        home = tray->getPosition();
        tray->setVisible(false);
        const float lift = rules_.judgeByHitNode ? 0.0f : rules_.lift;
        piece(k).drag->setPosition(p + vel::Vec2{0.0f, lift});
        putHitNodeAt(p);
        drag_.take();
        return true;
    }
    return false;
}

// True only on the move that snaps the piece. In hit node mode it only moves things and returns
// false, because the drop decides.
bool Jigsaw::follow(vel::Vec2 p) {
    if (!drag_.held() || !active()) return false;
    JigsawPiece& held = piece(inHand_);
    if (rules_.judgeByHitNode) {
        held.drag->setPosition(p);
        putHitNodeAt(p);
        return false;
    }
    held.drag->setPosition(p + vel::Vec2{0.0f, rules_.lift});
    if (!snapReached(held.drag, held.slot, rules_.reach)) return false;
    snap(inHand_);
    return true;
}

bool Jigsaw::dropAt(vel::Vec2 p) {
    vel::Node* hit = rules_.judgeByHitNode;
    if (!hit || !drag_.held() || !active()) return false;
    const int k = inHand_;
    JigsawPiece& held = piece(k);
    putHitNodeAt(p);
    drag_.letGo();
    park(held.drag);
    const vel::Node* from = hit->getParent();
    // The hit node may have a different parent from the slot, so its box is brought into the
    // jigsaw's space before the two are compared.
    const vel::Rect hitBox =
        space_ && from ? rectInSpace(hit->getBoundingBox(), from, space_) : hit->getBoundingBox();
    // A miss returns the piece at once, without the flight that release uses.
    if (!hitBox.intersectsRect(held.slot->getBoundingBox())) {
        held.tray->setVisible(true);
        drag_.settle();
        return false;
    }
    held.tray->setOpacity(kCleaned);
    // Settled before the handlers run, and the count below is raised before them as well.
    drag_.settle();
    ++placed_;
    if (onSnap) onSnap(k);
    if (onPlaced) onPlaced();
    if (placed_ == count() && onComplete) onComplete();
    return true;
}

// Letting go first keeps further moves and the finger's release from acting on this piece. The
// drag sprite then hops and spins on the slot, swells, shrinks and parks before placed shows the
// slot picture. With a design scale of 1.5 and grow 1.2 it swells to 1.8 and returns to 1.5. The
// last step uses this object, which must still exist by then.
void Jigsaw::snap(int k) {
    drag_.letGo();
    vel::Audio::instance().playEffect(rules_.snapSound);
    JigsawPiece& p = piece(k);
    const float d = designScale();
    const SnapStyle& s = rules_.snap;
    p.drag->runAction(act::sequence(act::place(p.slot->getPosition()),
                                    act::spawn(act::jumpBy(s.hopSeconds, {0, 0}, s.hopHeight, 1),
                                               act::rotateBy(s.hopSeconds, s.spin)),
                                    act::scaleTo(s.growSeconds, s.grow * d),
                                    act::scaleTo(s.shrinkSeconds, d), act::place(kParkingPoint),
                                    act::call([this, k] { placed(k); })));
    if (rules_.burstRunner && rules_.burst) {
        // The slot's position is taken now: the popup (and the slot) may be gone by then.
        const vel::Vec2 at = p.slot->getPosition();
        vel::ParticleSystem* burst = rules_.burst;
        rules_.burstRunner->runAction(
            act::sequence(act::delay(rules_.burstDelay),
                          act::call([burst, at] { burstAt(burst, at, asset::kParticleSound); })));
    }
}

// The last step of the snap animation. onPlaced runs before the count is raised, so a handler sees
// the count without this piece.
void Jigsaw::placed(int k) {
    if (!active()) return;
    piece(k).slot->setVisible(true);
    if (onPlaced) onPlaced();
    drag_.settle();
    ++placed_;
    if (placed_ == count() && onComplete) onComplete();
}

// Returns false for a piece that has already snapped, since it is no longer held. Otherwise the
// tray picture reappears only when the flight home is over.
bool Jigsaw::release(vel::Vec2 home) {
    if (!drag_.held() || !active()) return false;
    drag_.letGo();
    const int k = inHand_;
    piece(k).drag->runAction(act::sequence(act::moveTo(rules_.returnSeconds, home),
                                           act::place(kParkingPoint), act::call([this, k] {
                                               if (!active()) return;
                                               piece(k).tray->setVisible(true);
                                               drag_.settle();
                                           })));
    return true;
}

bool Jigsaw::began(const Finger& finger) {
    return active() && pick(finger.at(space_), home_);
}

void Jigsaw::moved(const Finger& finger) {
    const vel::Vec2 p = floorY_ >= 0.0f ? finger.at(space_, floorY_) : finger.at(space_);
    const int k = inHand_;
    if (follow(p) && onSnap) onSnap(k);
}

void Jigsaw::ended(const Finger& finger) {
    if (rules_.judgeByHitNode) {
        dropAt(finger.at(space_));
        return;
    }
    release(home_);
}

// Lands pieces by counting calls, not by being told which one arrived, so flights must end in
// piece order. The flown slot sprite goes back to its slot, hidden until the piece is placed, and
// the tray picture appears at full size.
void Jigsaw::landNextFlight() {
    if (intro_ < 1 || intro_ > count()) return;
    JigsawPiece& p = piece(intro_);
    p.slot->setPosition(p.slotPlace);
    p.slot->setVisible(false);
    setUniformScale(p.slot);
    setUniformScale(p.tray);
    ++intro_;
}

// The slot sprites themselves fly to the tray. The jigsaw is captured by reference and must
// outlive the flights.
void flyPiecesToTray(Jigsaw& jigsaw, const FlightStyle& style) {
    for (int k = 1; k <= jigsaw.count(); ++k) {
        JigsawPiece& p = jigsaw.piece(k);
        // With reverseFrom 3, pieces 1 and 2 spin one way and those from 3 on the other; 0 turns
        // none round.
        const float spin =
            (style.reverseFrom > 0 && k >= style.reverseFrom) ? -style.spin : style.spin;
        // The tray's present position counts only after applyTrayOrder has run, so shuffle before
        // starting the flights.
        const vel::Vec2 to = style.toOrderedPlace ? p.tray->getPosition() : p.trayPlace;
        std::vector<vel::ActionPtr> together;
        together.push_back(
            act::call([] { vel::Audio::instance().playEffect(asset::kToolEntrySound); }));
        together.push_back(act::rotateBy(style.spinSeconds, spin));
        if (style.hopHeight > 0.0f) {
            together.push_back(act::jumpBy(style.hopSeconds, {0, 0}, style.hopHeight, 1));
        }
        if (style.shrinkTo > 0.0f) {
            together.push_back(act::scaleTo(style.shrinkSeconds, style.shrinkTo * designScale()));
        }
        together.push_back(act::easeOut(act::moveTo(style.moveSeconds, to), style.easeRate));
        // The stagger grows with the number: a start delay of 0.5 and a stagger of 0.2 send piece
        // 3 off after 1.1 seconds. This keeps the landings in the order landNextFlight counts on.
        p.slot->runAction(act::sequence(
            act::delay(style.startDelay), act::delay(style.stagger * static_cast<float>(k)),
            act::spawn(std::move(together)), act::call([&jigsaw] { jigsaw.landNextFlight(); })));
    }
}

// The result is a view of one of the three arguments, so that array must outlive it.
std::span<const int> drawTrayOrder(std::span<const int> identity, std::span<const int> a,
                                   std::span<const int> b) {
    static constexpr int kRungs[] = {2, 3};
    switch (drawLadder(kRungs)) {
        case 0:
            return identity;
        case 1:
            return b;
        default:
            return a;
    }
}

// An order of 2, 3, 1 puts piece 1 at place 2, piece 2 at place 3 and piece 3 at place 1. Places
// come from the stored trayPlace, so applying another order does not build on the last. An entry
// out of range leaves its tray picture where it is.
void applyTrayOrder(Jigsaw& jigsaw, std::span<const int> order) {
    for (int k = 1; k <= jigsaw.count() && k <= static_cast<int>(order.size()); ++k) {
        const int place = order[static_cast<std::size_t>(k - 1)];
        if (place < 1 || place > jigsaw.count()) continue;
        jigsaw.piece(k).tray->setPosition(jigsaw.piece(place).trayPlace);
    }
}

// The moves are relative, so the panel and tray pictures must already stand style.dx short of
// their final places.
void slideTrayIn(vel::Node* sidePanel, Jigsaw& jigsaw, const SlideInStyle& style) {
    auto slide = [&style](float seconds) {
        return act::spawn(
            act::call([] { vel::Audio::instance().playEffect(asset::kToolEntrySound); }),
            act::easeElasticOut(act::moveBy(seconds, {style.dx, 0.0f}), style.period));
    };
    if (sidePanel) {
        sidePanel->runAction(
            act::sequence(act::delay(style.panelDelay), slide(style.panelSeconds)));
    }
    for (int k = 1; k <= jigsaw.count(); ++k) {
        jigsaw.piece(k).tray->runAction(act::sequence(
            act::delay(style.trayDelay), act::delay(style.stagger * static_cast<float>(k)),
            slide(style.traySeconds)));
    }
}

// With no panel nothing runs, then included.
void slidePanelAway(vel::Node* sidePanel, const SlideAwayStyle& style, std::function<void()> then) {
    if (!sidePanel) return;
    sidePanel->runAction(act::sequence(
        act::delay(style.delay),
        act::spawn(act::call([] { vel::Audio::instance().playEffect(asset::kToolEntrySound); }),
                   act::easeElasticOut(act::moveBy(style.seconds, {style.dx, 0.0f}), style.period)),
        act::call([then = std::move(then)] {
            if (then) then();
        })));
}

}  // namespace common
