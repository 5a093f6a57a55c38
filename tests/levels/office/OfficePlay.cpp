/*
 * Plays the office level from its first stage to its last through simulated touches, checking the
 * room's state on the way. Stage methods call the piece helpers, which work out finger points and
 * go down to press, slide and lift; these drive the touch driver, step the clock and record each
 * action as a line of text. The level view is the shared state: stage(), tags, scales and
 * holding() are polled to know when the next touch may come. The stages must run in their order of
 * play, since each one first asserts the stage it starts from and ends by waiting for or checking
 * the next.
 */
#include "OfficePlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace office_test {

using L = OfficeView;

// A screw is reached from above this height (a level point's y), so that no other screw lies on the
// way.
constexpr float kAbove = 700.0f;

// Adds up the plays of all the praise voices, so the total grows by one whichever of them was
// spoken.
int praises() {
    int n = 0;
    for (const char* voice : common::asset::kPraise) n += playCount(voice);
    return n;
}

// ---- the finger and the clock --------------------------------------------------------------

std::string OfficePlay::secondsText(int frames) {
    // Four decimals are printed, then trailing zeros are stripped. The decimal point ends the
    // stripping, so zeros before it survive: 21 frames give "0.3500" and then "0.35", while 600
    // frames give "10.0000", "10." and at last "10".
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(frames) / 60.0);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // A whole number of seconds is left with a bare point at its end, which goes here.
    if (s.back() == '.') s.pop_back();
    return s;
}

// Rounds to a tenth before printing, so 541.26 becomes 541.3, and %g leaves off a zero fraction,
// so 197.0 is written as 197.
std::string OfficePlay::pointText(vel::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%g %g", std::round(p.x * 10.0f) / 10.0f,
                  std::round(p.y * 10.0f) / 10.0f);
    return text;
}

// The frame after the event lets the level act on the touch before the caller looks at holding()
// or a tag. A recorded "down" therefore stands for the touch and one frame, and slide and lift
// keep the same rule.
void OfficePlay::press(vel::Vec2 p) {
    down(p);
    frames(1);
    record("down " + pointText(p));
}

// Each call costs one frame, so the number of slides in a drag also sets how long it lasts: 60 of
// them take a second.
void OfficePlay::slide(vel::Vec2 p) {
    move(p);
    frames(1);
    record("move " + pointText(p));
}

// Callers pass the point the finger was last moved to, so that the release itself adds no further
// movement.
void OfficePlay::lift(vel::Vec2 p) {
    up(p);
    frames(1);
    record("up " + pointText(p));
}

// Takes two frames in all, one with the finger down and one after it is up, so two taps in a row
// begin two frames apart.
void OfficePlay::tapAt(vel::Vec2 p) {
    press(p);
    lift(p);
}

// Rounds to the nearest frame, since a product such as 0.35 * 60 may fall just under 21 in
// floating point and truncation would then lose a frame. The record gets the rounded time, not the
// one asked for.
void OfficePlay::wait(double s) {
    const int n = static_cast<int>(std::llround(s * 60.0));
    frames(n);
    // A wait of less than half a frame rounds to zero and leaves no line in the record.
    if (n > 0) record("wait " + secondsText(n));
}

// Goes into the record only: neither this nor mark touches the finger or steps the clock, so they
// can be added between steps without changing the play's timing.
void OfficePlay::note(const std::string& text) {
    record("# " + text);
}

void OfficePlay::mark(const std::string& label) {
    record("# @monkey " + label);
}

// ---- geometry ------------------------------------------------------------------------------

const view::StepPopup& OfficePlay::popup() const {
    return l_->parts().popup;
}

// The hit node stands at the finger plus hitOffset, so the finger has to be at the target minus
// it. With an offset of (0, 120), a target at (400, 500) needs the finger at (400, 380). The
// subtraction is done in level space, before the conversion to a window point, so that a scaled
// scene scales the offset too.
vel::Vec2 OfficePlay::fingerFor(vel::Vec2 target, vel::Vec2 hitOffset) const {
    return toWorld(l_, target - hitOffset);
}

// Gives the node's centre if it is on the screen, otherwise the nearest point of its box that is.
// A box from x -100 to 20 has its centre at -40, and the answer is 1, the left edge of the area
// used here. The box must overlap the screen, because std::clamp needs a low bound that is not
// above the high one.
vel::Vec2 OfficePlay::onScreen(const vel::Node* node) const {
    const vel::Rect box = worldBox(node);
    // One unit inside the 1024 by 768 window on each side, so x and y run from 1 to 1023 and from
    // 1 to 767.
    const vel::Rect screen{{1.0f, 1.0f}, {1022.0f, 766.0f}};
    const vel::Vec2 c = box.center();
    const float x =
        std::clamp(c.x, std::max(box.minX(), screen.minX()), std::min(box.maxX(), screen.maxX()));
    const float y =
        std::clamp(c.y, std::max(box.minY(), screen.minY()), std::min(box.maxY(), screen.maxY()));
    return {x, y};
}

// ---- pieces --------------------------------------------------------------------------------

void OfficePlay::tapTarget(int n) {
    // Targets are numbered from 1 as in the stages' calls, the array from 0.
    const vel::Sprite* target = room().tapTargets[static_cast<std::size_t>(n - 1)];
    // The target's box follows its scale, so the tap point is worked out only once it has grown
    // past half size. A failed ASSERT returns from this helper alone; the caller goes on unless it
    // checks HasFatalFailure itself.
    ASSERT_TRUE(waitUntil([target] { return target->getScaleX() > 0.5f; }, 2.0))
        << "target " << n << " never grew in";
    tapAt(onScreen(target));
    // The tap's input lock covers the squash and the close-up's growth.
    ASSERT_TRUE(waitUntil([this] { return !common::isInputLocked(l_->frame.background); }, 2.0));
}

// Picks the tool up once, takes it over all the targets in the order given and lets go at the last
// one. With no targets it is released where it was picked.
void OfficePlay::rubPanel(int t, const std::vector<vel::Sprite*>& targets) {
    const view::PanelTools& panel = popup().panel;
    // Being ready is not enough: the tool may still be growing in, so its scale must have passed
    // 0.85 as well before it is picked.
    ASSERT_TRUE(waitUntil(
        [&panel, t] { return panel.ready(t) && panel.tool(t)->getScaleX() > 0.85f; }, 3.0))
        << "panel tool " << t << " never came";
    press(onScreen(panel.tool(t)));
    ASSERT_TRUE(panel.held()) << "panel tool " << t << " not picked";
    const vel::Vec2 offset = panel.row(t).spec.grip.hitFromFinger();
    vel::Vec2 last = onScreen(panel.tool(t));
    for (vel::Sprite* target : targets) {
        last = fingerFor(levelPoint(target), offset);
        // The rub goes on while the target is not yet marked as cleaned, so the finger leaves for
        // the next one once the mark is set.
        rubAt(last, 400, [target] { return !common::isCleaned(target); });
        // An EXPECT rather than an ASSERT, so that a target left dirty is reported while the
        // finger still goes on and is lifted at the end.
        EXPECT_TRUE(common::isCleaned(target)) << target->pictureName();
    }
    lift(last);
}

// The parameter lift is how far the part rides above the finger. The finger stops that much short
// of the arrow: with {0, 40} and the arrow at y 200 it goes to 160, which puts the part itself on
// the arrow.
void OfficePlay::binPart(const vel::Sprite* part, vel::Vec2 lift) {
    const view::BinTrip& bin = popup().bin;
    const vel::Vec2 from = onScreen(part);
    press(from);
    ASSERT_TRUE(bin.holding()) << part->pictureName() << " not picked";
    const vel::Vec2 to = worldCentre(l_->frame.arrow) - lift;
    // The bin takes the part during the drag, as soon as it meets the arrow, so the hand must
    // already be free before the finger goes up.
    slideWhile(from, to, 8, [&bin] { return bin.holding(); });
    EXPECT_FALSE(bin.holding()) << part->pictureName() << " not dropped";
    // The parameter hides the method of the same name, hence the explicit this.
    this->lift(to);
}

// Drags panel tool t into its place. The slot is a design point in the close-up's layer, and
// hitOffset is where the part is held relative to the finger.
void OfficePlay::placePart(int t, vel::Vec2 slot, vel::Vec2 hitOffset) {
    const view::PanelTools& panel = popup().panel;
    ASSERT_TRUE(
        waitUntil([&panel, t] { return panel.ready(t) && panel.tool(t)->getScaleX() > 0.5f; }, 3.0))
        << "panel tool " << t << " never came";
    const vel::Vec2 from = onScreen(panel.tool(t));
    press(from);
    ASSERT_TRUE(panel.held()) << "panel tool " << t << " not picked";
    // The slot passes through three spaces: from design point to a point of the popup's layer,
    // from there to level space, and through fingerFor to the window. Leaving out the middle step
    // would ignore where the popup's layer stands in the level.
    const vel::Vec2 to =
        fingerFor(common::pointInSpace(common::designPoint(slot), popup().layer(), l_), hitOffset);
    // The panel lets the part go when it meets its slot, which ends the drag early; the lift then
    // comes with an empty hand.
    slideWhile(from, to, 8, [&panel] { return panel.held(); });
    lift(to);
}

// For a destination known beforehand; it wraps the point in a function and hands it to the
// overload below.
void OfficePlay::dragCover(const vel::Node* cover, vel::Vec2 onto,
                           const common::TouchPiece& piece) {
    dragCover(
        cover, [onto] { return onto; }, piece);
}

// Takes the destination as a function because it may depend on what the pick changes, as with the
// arrow, whose position is read only once the cover is in hand.
void OfficePlay::dragCover(const vel::Node* cover, const std::function<vel::Vec2()>& target,
                           const common::TouchPiece& piece) {
    const vel::Vec2 from = onScreen(cover);
    press(from);
    ASSERT_TRUE(piece.holding()) << cover->pictureName() << " not picked at " << from.x << ","
                                 << from.y << " tag " << cover->getTag() << " locked "
                                 << common::isInputLocked(l_->frame.background) << " stage "
                                 << l_->stage();
    // Must stay after the press and its check, or the point would be the one from before the pick.
    const vel::Vec2 onto = target();
    slideWhile(from, onto, 10, [&piece] { return piece.holding(); });
    EXPECT_FALSE(piece.holding()) << cover->pictureName() << " not dropped";
    lift(onto);
}

// Works in two holds: the first brings the driver to the screw and starts the turn, the second
// carries the loaded driver to the arrow. The kind counts from 0, the screw number k from 1.
void OfficePlay::screwOut(const office::Screwdriver& driver, int kind, int k) {
    const office::DriverSpec& s = driver.spec();
    const office::ScrewKind& screws = s.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = s.driver;
    const vel::Vec2 offset = s.grip.hitFromFinger();
    ASSERT_TRUE(waitUntil([d] { return d->getScaleX() > 0.85f; }, 3.0));
    vel::Vec2 from = onScreen(d);
    press(from);
    ASSERT_TRUE(driver.holding()) << "screwdriver not picked";
    const vel::Sprite* screw = screws.screws[static_cast<std::size_t>(k - 1)];
    // The two points share the screw's x, so the last leg is straight down. For a screw at (600,
    // 300) and an offset of (90, 0) the finger goes to (510, 700) and then to (510, 300), in level
    // points. kAbove is thus the height of the hit node, not of the finger.
    const vel::Vec2 to = fingerFor(levelPoint(screw), offset);
    // From above, so that no other screw is met on the way.
    const vel::Vec2 above = fingerFor({levelPoint(screw).x, kAbove}, offset);
    slideWhile(from, above, 8, [&driver] { return driver.holding(); });
    slideWhile(above, to, 8, [&driver] { return driver.holding(); });
    // The screw is hidden at the moment the driver meets it, and everything below depends on that,
    // so this one is fatal.
    ASSERT_FALSE(screw->isVisible())
        << "screw " << k << " not turned out, stage " << l_->stage() << " driver at "
        << d->getPositionX() << "," << d->getPositionY() << " hit "
        << l_->frame.hitNode->getPositionX() << "," << l_->frame.hitNode->getPositionY() << " from "
        << from.x << "," << from.y;
    lift(to);
    wait(3.05);  // the turn, under its lock
    // The tag tells that the driver now carries a screw of this kind; without it the second hold
    // would be an ordinary pick.
    ASSERT_EQ(d->getTag(), screws.carryTag);
    // Read anew, because the driver now waits at the screw and no longer where it was first
    // picked.
    from = onScreen(d);
    press(from);
    ASSERT_TRUE(driver.holding());
    // The arrow's position is used just below, so it has to be showing first.
    ASSERT_TRUE(waitUntil([this] { return l_->frame.arrow->isVisible(); }, 1.0));
    const vel::Vec2 arrow = fingerFor(levelPoint(l_->frame.arrow), offset);
    slideWhile(from, arrow, 8, [&driver] { return driver.holding(); });
    EXPECT_FALSE(driver.holding()) << "screw " << k << " not into the holder";
    lift(arrow);
    wait(1.05);
}

// Does it all in one hold, unlike screwOut: the driver is picked, takes the stored screw from the
// holder and brings it to its hole without the finger lifting in between.
void OfficePlay::screwIn(const office::Screwdriver& driver, int kind, int k) {
    const office::DriverSpec& s = driver.spec();
    const office::ScrewKind& screws = s.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = s.driver;
    const vel::Vec2 offset = s.grip.hitFromFinger();
    ASSERT_TRUE(waitUntil([d] { return d->getScaleX() > 0.85f; }, 3.0));
    const vel::Vec2 from = onScreen(d);
    press(from);
    ASSERT_TRUE(driver.holding()) << "screwdriver not picked";
    wait(0.25);  // the holder comes
    const vel::Sprite* stored = screws.stored[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 at = fingerFor(levelPoint(stored), offset);
    const vel::Vec2 above = fingerFor({levelPoint(stored).x, kAbove}, offset);
    // True while the driver is still empty. The tag changes from backTag to holdTag when a screw
    // is taken, which stops the slide there, so the driver does not travel on over the other
    // stored screws.
    auto taking = [d, &screws] { return d->getTag() == screws.backTag; };
    slideWhile(from, above, 8, taking);
    slideWhile(above, at, 8, taking);
    ASSERT_EQ(d->getTag(), screws.holdTag) << "screw " << k << " not taken";
    // The same sprite that screwOut saw hidden: it marks the hole now and must be visible again
    // after the turn.
    const vel::Sprite* hole = screws.screws[static_cast<std::size_t>(k - 1)];
    const vel::Vec2 to = fingerFor(levelPoint(hole), offset);
    slideWhile(at, to, 8, [&driver] { return driver.holding(); });
    EXPECT_FALSE(driver.holding()) << "screw " << k << " not turned in";
    lift(to);
    wait(3.05);
    EXPECT_TRUE(hole->isVisible()) << "screw " << k << " not back";
}

// ---- the stages ----------------------------------------------------------------------------

void OfficePlay::binLitter() {
    ASSERT_EQ(l_->stage(), L::kLitter);
    note("the dustbin comes in 2.5 s after the level opens");
    // A tenth of a second, or 6 frames, more than the dustbin needs to come in.
    wait(2.6);
    mark("the litter into the dustbin");
    note(
        "six pieces of litter onto the arrow over the dustbin (a piece rides 40 above the finger)");
    for (const vel::Sprite* item : room().litter) {
        const view::BinTrip& bin = room().litterBin;
        const vel::Vec2 from = onScreen(item);
        press(from);
        ASSERT_TRUE(bin.holding()) << item->pictureName() << " not picked";
        const vel::Vec2 to = worldCentre(l_->frame.arrow) - vel::Vec2{0, 40};
        slideWhile(from, to, 8, [&bin] { return bin.holding(); });
        EXPECT_FALSE(bin.holding()) << item->pictureName() << " not dropped";
        lift(to);
        // A piece is counted when its jump lands, not when it is dropped, so the wait after the
        // last one is needed for the count below.
        wait(0.7);
    }
    EXPECT_EQ(room().litterBin.binned(), office::kLitterCount);
    EXPECT_EQ(l_->stage(), L::kRoomTools);
}

void OfficePlay::useTools() {
    ASSERT_EQ(l_->stage(), L::kRoomTools);
    note("the dustbin leaves; the towel comes in");
    const view::ToolTray& tray = room().roomTools;
    // The tools come one at a time, the next after the one before is finished, so each pass waits
    // for its own tool to stand at its rest place.
    for (int t = 1; t <= tray.count(); ++t) {
        const view::ToolRow& row = tray.row(t);
        vel::Sprite* tool = tray.tool(t);
        const vel::Vec2 rest = common::designPoint(row.rest);
        ASSERT_TRUE(
            waitUntil([tool, rest] { return tool->getPosition().distance(rest) < 0.01f; }, 4.0))
            << "tool " << t;
        if (t == 1) mark("the room's tools");
        note(std::string("tool ") + std::to_string(t) + ", " + tool->pictureName());
        press(onScreen(tool));
        ASSERT_TRUE(tray.held()) << "tool " << t << " not picked";
        vel::Vec2 last = onScreen(tool);
        for (vel::Sprite* target : tray.targets(t)) {
            // The target's own position is used as a level point without conversion, which holds
            // for targets placed directly in the level's space; the close-ups' helpers go through
            // levelPoint instead.
            last = fingerFor(target->getPosition(), row.spec.grip.hitFromFinger());
            rubAt(last, 400, [target] { return !common::isCleaned(target); });
            EXPECT_TRUE(common::isCleaned(target)) << "tool " << t;
        }
        // Checked while the tool is still in hand: finishing depends on the targets, not on the
        // release.
        EXPECT_TRUE(tray.finished(t)) << "tool " << t;
        lift(last);
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kBooks; }, 2.0));
}

void OfficePlay::shelveBooks() {
    ASSERT_EQ(l_->stage(), L::kBooks);
    mark("the books onto the shelf");
    note("the three books onto the shelf, where a 10 by 10 square at the finger meets it");
    // All the books are dragged to this one point, the centre of the first shelf book, whichever
    // place they end up in.
    const vel::Vec2 shelf = worldCentre(room().shelfBooks[0]);
    for (const vel::Sprite* book : room().tableBooks) {
        const common::CarriedItems& books = room().books;
        const vel::Vec2 from = onScreen(book);
        press(from);
        ASSERT_TRUE(books.holding()) << book->pictureName() << " not picked";
        slideWhile(from, shelf, 8, [&books] { return books.holding(); });
        EXPECT_FALSE(books.holding()) << book->pictureName() << " not shelved";
        lift(shelf);
        wait(0.7);
    }
    EXPECT_EQ(l_->stage(), L::kMouseTap);
}

// The close-up gives its steps one by one, so the order here is fixed: the cover's dirt, the cover
// aside, the base's dirt, the old parts out, the grime, the new parts in, the cover back. The
// short waits let each step arm the things the next one picks.
void OfficePlay::mouse() {
    ASSERT_EQ(l_->stage(), L::kMouseTap);
    mark("the mouse close-up");
    tapTarget(1);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kMousePopup; }, 1.0));
    const office::MouseParts& m = room().mousePopup->parts();
    note("the towel on the cover's dirt");
    rubPanel(office::MousePopup::kTowel, {m.coverDirt});
    wait(0.35);
    note("the cover aside, onto its square left of the mouse");
    dragCover(m.cover, fingerFor({197, 345}), m.coverPiece);
    wait(0.85);
    note("the towel on the base's dirt");
    rubPanel(office::MousePopup::kTowel, {m.baseDirt});
    wait(0.35);
    note("the five dirty parts into the dustbin (a part rides 40 above the finger)");
    // With the 0.35 s above this makes 0.95 s, time for the dustbin to come and the parts to
    // become ready.
    wait(0.6);
    for (const vel::Sprite* part : m.mouseParts) {
        binPart(part, {0, 40});
        // Slightly longer than the 0.6 s a part takes to land in the dustbin, so each one has been
        // counted before the next is picked.
        wait(0.65);
    }
    wait(0.2);
    note("the brush on the grime");
    rubPanel(office::MousePopup::kBrush, {m.grime});
    wait(0.35);
    note("the five new parts into their slots");
    constexpr vel::Vec2 kSlots[] = {{541, 498}, {536, 362}, {494, 256}, {539, 182}, {601, 258}};
    for (int k = 1; k <= office::kMousePartCount; ++k) {
        // New part k is panel tool k + 2, so part 1 is tool 3 and goes to (541, 498), and part 5
        // is tool 7 and goes to (601, 258). The slots must stay in the order of the tools.
        placePart(k + 2, kSlots[k - 1]);
        wait(1.05);
    }
    note("the cover back onto the mouse");
    dragCover(m.cover, fingerFor({544, 343}), m.coverPiece);
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kKeyboardTap; }, 2.0));
    EXPECT_EQ(room().mouse->pictureName(), "Mouse_1.png");
}

void OfficePlay::keyboard() {
    ASSERT_EQ(l_->stage(), L::kKeyboardTap);
    mark("the keyboard close-up");
    tapTarget(2);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kKeyboardPopup; }, 1.0));
    const office::KeyboardParts& k = room().keyboardPopup->parts();
    note("the towel, then the brush, on the keyboard");
    rubPanel(office::KeyboardPopup::kTowel, {k.dirts[0]});
    wait(0.35);
    rubPanel(office::KeyboardPopup::kBrush, {k.dirts[1]});
    wait(0.35);
    note("the key remover on the nine dirty keys (its hit node 120 above the finger)");
    // All the dirty keys are taken in a single hold, the remover going from one to the next in
    // array order.
    rubPanel(office::KeyboardPopup::kKeyRemover, {k.dirtyKeys.begin(), k.dirtyKeys.end()});
    wait(0.35);
    note("the twelve new keys, each into its own place (held 50 above the finger)");
    for (int n = 1; n <= office::kNewKeyCount; ++n) {
        // Key n is tool kFirstKey + n - 1, since keys count from 1 and the first is kFirstKey
        // itself. The offset puts the finger 50 below the key's home.
        placePart(office::KeyboardPopup::kFirstKey + n - 1, office::KeyboardPopup::keyHome(n),
                  {0, 50});
        wait(0.55);
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kCabinetTap; }, 2.0));
    EXPECT_EQ(room().keyboard->pictureName(), "Keyboard_1.png");
}

void OfficePlay::openCabinet() {
    ASSERT_EQ(l_->stage(), L::kCabinetTap);
    mark("the cabinet's screws");
    tapTarget(3);
    // This target opens no close-up: the tap moves the level straight on to the unscrewing, so the
    // stage is polled and not the popup's type.
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kUnscrew; }, 1.0));
    const vel::Sprite* driver = room().screwdriver;
    const vel::Vec2 rest = common::designPoint(office::kDriverRest);
    // An exact comparison, so it becomes true only when the driver's move has ended on the rest
    // point itself.
    ASSERT_TRUE(waitUntil([driver, rest] { return driver->getPosition() == rest; }, 2.0));
    note(
        "the screwdriver turns each screw out (its tip 90 right of the finger), then into the "
        "dish");
    for (int k = 1; k <= office::kCabinetScrewCount; ++k) {
        screwOut(*room().cabinetDriver, 0, k);
        // A fatal failure inside screwOut ends only that call, so without this the loop would go
        // on to the next screw with the driver in an unknown state.
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kCoverOff; }, 2.0));
    mark("the cabinet's cover aside");
    note("the cover onto the arrow beside the cabinet");
    dragCover(
        room().cabinetLayers[1], [this] { return worldCentre(l_->frame.arrow); }, room().coverOff);
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kGraphicsCardTap; }, 2.0));
}

void OfficePlay::graphicsCard() {
    ASSERT_EQ(l_->stage(), L::kGraphicsCardTap);
    mark("the graphics card close-up");
    tapTarget(4);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kGraphicsCardPopup; }, 1.0));
    const office::GraphicsCardParts& g = room().graphicsCardPopup->parts();
    wait(0.35);
    note("the cover off, onto the arrow below the card");
    dragCover(
        g.cover, [this] { return worldCentre(l_->frame.arrow); }, g.coverPiece);
    wait(0.65);
    note("the two old fans into the dustbin");
    wait(0.6);
    for (const vel::Sprite* fan : g.fans) {
        binPart(fan);
        wait(0.65);
    }
    wait(0.2);
    note("the towel, then the brush, on the board");
    // The dirts are not indexed in the order of cleaning: 0 and 2 are on the board, and 1, on the
    // cover, comes last, after the cover is back.
    rubPanel(office::GraphicsCardPopup::kTowel, {g.dirts[0]});
    wait(0.35);
    rubPanel(office::GraphicsCardPopup::kBrush, {g.dirts[2]});
    wait(0.35);
    note("the two new fans onto their rings");
    // Done by hand instead of through placePart, because the destination is a ring that blinks and
    // a fan arriving while it is hidden is not taken.
    for (int t = office::GraphicsCardPopup::kFirstFan; t <= office::GraphicsCardPopup::kSecondFan;
         ++t) {
        const view::PanelTools& panel = popup().panel;
        ASSERT_TRUE(waitUntil(
            [&panel, t] { return panel.ready(t) && panel.tool(t)->getScaleX() > 0.5f; }, 3.0));
        const vel::Vec2 from = onScreen(panel.tool(t));
        press(from);
        ASSERT_TRUE(panel.held());
        wait(0.25);  // its ring shows
        // The ring blinks: the fan goes in while it shows.
        const vel::Vec2 to = fingerFor(levelPoint(l_->frame.rings.at(t)));
        slideWhile(from, to, 8, [&panel] { return panel.held(); });
        // If the slide ended while the ring was hidden, the fan is kept moving there until the
        // ring shows again and takes it.
        rubAt(to, 60, [&panel] { return panel.held(); });
        EXPECT_FALSE(panel.held()) << "fan " << t - 2 << " not placed";
        lift(to);
        wait(0.85);
    }
    note("the cover back, onto the arrow over the card");
    // The same piece and arrow as when the cover came off; the function reads where the arrow
    // stands now.
    dragCover(
        g.cover, [this] { return worldCentre(l_->frame.arrow); }, g.coverPiece);
    wait(0.65);
    note("the second towel on the cover");
    rubPanel(office::GraphicsCardPopup::kCoverTowel, {g.dirts[1]});
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kHardDiskTap; }, 4.0));
}

void OfficePlay::hardDisk() {
    ASSERT_EQ(l_->stage(), L::kHardDiskTap);
    mark("the hard disk close-up");
    tapTarget(5);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kHardDiskPopup; }, 1.0));
    const office::HardDiskParts& h = room().hardDiskPopup->parts();
    using HD = office::HardDiskPopup;
    note("the towel on the cover");
    rubPanel(HD::kTowel, {h.dirts[2]});
    wait(0.35);
    note("the six cover screws out into the plate (the screwdriver's tip 130 left of the finger)");
    for (int k = 1; k <= office::kUpScrewCount; ++k) {
        screwOut(h.driver, HD::kCoverScrews, k);
        if (::testing::Test::HasFatalFailure()) return;
    }
    wait(0.35);
    note("the cover aside, onto its square left of the disk");
    dragCover(h.cover, fingerFor({105, 355}), h.coverPiece);
    wait(0.85);
    note("the five inner screws out, the highest first");
    // screwOut comes down from above, so a lower screw taken first could lead the driver over one
    // that is still in. Taking the highest first keeps each way down free.
    for (const int k : {2, 1, 4, 5, 3}) {
        screwOut(h.driver, HD::kInnerScrews, k);
        if (::testing::Test::HasFatalFailure()) return;
    }
    wait(0.35);
    note("the six old parts into the dustbin, the top one first");
    wait(0.6);
    // Runs from the last part to the first because the later ones lie on top and would cover those
    // below from the finger.
    for (int k = office::kHardDiskPartCount; k >= 1; --k) {
        binPart(h.diskParts[static_cast<std::size_t>(k - 1)]);
        wait(0.65);
    }
    wait(0.2);
    note("the towel, then the brush, inside");
    rubPanel(HD::kTowel, {h.dirts[1]});
    wait(0.35);
    rubPanel(HD::kBrush, {h.dirts[0]});
    wait(0.35);
    note("the six new parts into their places");
    for (int k = 1; k <= office::kHardDiskPartCount; ++k) {
        placePart(HD::kFirstPart + k - 1, HD::partHome(k));
        wait(0.55);
    }
    note("the light blinks and comes on; the screwdriver comes back for the inner screws");
    // Nothing is touched meanwhile; the light has to finish before the screwdriver is there to be
    // picked.
    wait(4.0);
    for (int k = 1; k <= office::kBackScrewCount; ++k) {
        screwIn(h.driver, HD::kInnerScrews, k);
        if (::testing::Test::HasFatalFailure()) return;
    }
    wait(0.55);
    note("the cover back onto the disk");
    dragCover(h.cover, fingerFor({430, 358}), h.coverPiece);
    wait(0.85);
    note("the six cover screws back");
    for (int k = 1; k <= office::kUpScrewCount; ++k) {
        screwIn(h.driver, HD::kCoverScrews, k);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kSmpsTap; }, 3.0));
    EXPECT_EQ(room().hardDisk->pictureName(), "HardDisk_1.png");
}

// With tapsAgain the switch and gear are tapped again where a repeat must have no effect: right
// after the first tap, once with new parts in, and during the close. The play must then end in the
// same stage as without it.
void OfficePlay::smps(bool tapsAgain) {
    ASSERT_EQ(l_->stage(), L::kSmpsTap);
    mark("the power supply close-up");
    tapTarget(6);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kSmpsPopup; }, 1.0));
    const office::SmpsParts& s = room().smpsPopup->parts();
    using SP = office::SmpsPopup;
    note("the towel, then the brush");
    rubPanel(SP::kTowel, {s.dirts[2]});
    wait(0.35);
    rubPanel(SP::kBrush, {s.dirts[3]});
    wait(0.35);
    note("the switch off, then the gear");
    tapAt(onScreen(s.powerSwitch));
    // Comes two frames after the first tap, while that one's step has hardly begun.
    if (tapsAgain) tapAt(onScreen(s.powerSwitch));
    wait(0.35);
    tapAt(onScreen(s.gear));
    if (tapsAgain) tapAt(onScreen(s.gear));
    wait(0.35);
    note("the two old parts into the dustbin, the top one first");
    wait(0.6);
    // Part 2 lies on part 1, so it has to go first.
    binPart(s.smpsParts[1]);
    wait(0.65);
    binPart(s.smpsParts[0]);
    wait(0.85);
    note("the spray fills both oil drops (its hit node 60 left of and 120 above the finger)");
    {
        const view::PanelTools& panel = popup().panel;
        ASSERT_TRUE(waitUntil(
            [&panel] {
                return panel.ready(SP::kSpray) && panel.tool(SP::kSpray)->getScaleX() > 0.85f;
            },
            3.0));
        press(onScreen(panel.tool(SP::kSpray)));
        ASSERT_TRUE(panel.held());
        const vel::Vec2 offset = panel.row(SP::kSpray).spec.grip.hitFromFinger();
        vel::Vec2 last;
        for (vel::Sprite* drop : s.oilDrops) {
            last = fingerFor(levelPoint(drop), offset);
            // A filled drop shows by its opacity, not by the cleaned mark, which is why rubPanel
            // does not serve here. The sponge later wipes these same drops and does set the mark.
            rubAt(last, 300, [drop] { return drop->getOpacity() != common::kTakeable; });
            EXPECT_EQ(drop->getOpacity(), common::kTakeable);
        }
        lift(last);
    }
    wait(0.35);
    note("the sponge wipes drops and stains off");
    rubPanel(SP::kSponge, {s.oilDrops.begin(), s.oilDrops.end()});
    wait(0.35);
    note("the three new parts into their places");
    for (int k = 1; k <= office::kSmpsPartCount; ++k) {
        placePart(SP::kFirstPart + k - 1, SP::partSlot(k));
        wait(0.55);
        if (tapsAgain && k == 2) {
            // The gear was tapped off long ago: a tap now starts nothing (the parts stay in).
            tapAt(onScreen(s.gear));
            wait(0.35);
            // The first gear tap armed the old parts for the dustbin; were that step to run again,
            // these sprites would carry the ready tag once more.
            EXPECT_NE(s.smpsParts[0]->getTag(), common::kToolReady) << "new part 1 armed again";
            EXPECT_NE(s.smpsParts[1]->getTag(), common::kToolReady) << "new part 2 armed again";
        }
    }
    note("the gear on, then the switch: the new fan spins");
    // The reverse of the way it was shut down: there the switch came before the gear.
    tapAt(onScreen(s.gear));
    if (tapsAgain) tapAt(onScreen(s.gear));
    wait(0.35);
    tapAt(onScreen(s.powerSwitch));
    if (tapsAgain) {
        // Once more during the close's delay: the close runs once.
        wait(0.8);
        tapAt(onScreen(s.powerSwitch));
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kMotherboardTap; }, 3.0));
}

void OfficePlay::motherboard() {
    ASSERT_EQ(l_->stage(), L::kMotherboardTap);
    mark("the motherboard close-up");
    tapTarget(7);
    ASSERT_TRUE(waitUntil([this] { return popup().type() == L::kMotherboardPopup; }, 1.0));
    const office::MotherboardParts& m = room().motherboardPopup->parts();
    using MB = office::MotherboardPopup;
    note("the towel, then the brush");
    rubPanel(MB::kTowel, {m.dusts[1]});
    wait(0.35);
    rubPanel(MB::kBrush, {m.dusts[0]});
    wait(0.35);
    note("the three dirty parts into the dustbin, the top one first");
    wait(0.6);
    // From 3 down to 1, since the highest number lies on top.
    for (int k = 3; k >= 1; --k) {
        binPart(m.boardParts[static_cast<std::size_t>(k - 1)]);
        wait(0.65);
    }
    wait(0.2);
    note("the four new parts into their places");
    for (int k = 1; k <= office::kBoardPartCount; ++k) {
        placePart(MB::kFirstPart + k - 1, MB::partHome(k));
        wait(0.55);
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kCoverBack; }, 3.0));
}

void OfficePlay::closeCabinet() {
    ASSERT_EQ(l_->stage(), L::kCoverBack);
    mark("the cabinet's cover back");
    note("the cover back onto the cabinet");
    // What is dragged now is movingCabinet, and the goal is the centre of the layer that
    // openCabinet dragged away. That point is known before the pick, so the plain overload is
    // enough.
    dragCover(room().movingCabinet, worldCentre(room().cabinetLayers[1]), room().coverBack);
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kScrewBack; }, 2.0));
    const vel::Sprite* driver = room().screwdriver;
    const vel::Vec2 rest = common::designPoint(office::kDriverRest);
    ASSERT_TRUE(waitUntil([driver, rest] { return driver->getPosition() == rest; }, 2.0));
    mark("the cabinet's screws back");
    note("the screwdriver takes each screw from the dish and turns it into its own hole");
    // Uses the same driver and kind as openCabinet, and so needs the screws that were put into the
    // dish there.
    for (int k = 1; k <= office::kCabinetScrewCount; ++k) {
        screwIn(*room().cabinetDriver, 0, k);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kMonitor; }, 2.0));
}

void OfficePlay::pcScreen() {
    ASSERT_EQ(l_->stage(), L::kMonitor);
    mark("the PC screen");
    note("the monitor's tap opens the PC screen at once");
    tapAt(onScreen(room().monitor));
    // Checked without waiting: the close-up must be open within the two frames of the tap.
    ASSERT_EQ(popup().type(), L::kPcPopup);
    const office::PcScreenParts& p = room().pcPopup->parts();
    const vel::Sprite* towel = popup().panel.tool(office::PcScreenPopup::kTowel);
    const vel::Vec2 home = common::designPoint(office::kTowelHome);
    // Both conditions are needed, since a towel already at home cannot be picked while the input
    // is still locked.
    ASSERT_TRUE(waitUntil(
        [this, towel, home] {
            return towel->getPosition() == home && !common::isInputLocked(l_->frame.background);
        },
        2.0));
    note("the towel on the screen");
    rubPanel(office::PcScreenPopup::kTowel, {p.screenDirt});
    wait(0.35);
    note("the power button; the lock screen's ten keys as they light");
    tapAt(onScreen(p.powerButton));
    wait(1.45);
    for (int n = 1; n <= office::kPcKeyCount; ++n) {
        // keyIndex is the number of the key whose turn it is, and a tap on another key does
        // nothing. The check stops the play at the first key that did not light instead of tapping
        // on in vain.
        ASSERT_EQ(p.keyIndex, n);
        tapAt(onScreen(p.keys[static_cast<std::size_t>(n - 1)]));
        wait(0.45);
    }
    note("the wallpaper button, then Done");
    wait(0.25);
    tapAt(onScreen(p.wallpaperButton));
    // One press of the wallpaper button is enough to bring Done out.
    ASSERT_TRUE(waitUntil([this] { return room().doneButton->isVisible(); }, 1.0));
    tapAt(onScreen(room().doneButton));
    ASSERT_TRUE(waitUntil([this] { return l_->stage() == L::kLevelEnd; }, 3.0));
    mark("the office is done");
}

void OfficePlay::all() {
    binLitter();
    // Asked after each stage but the last, because a fatal failure returns only from the stage
    // method it happened in. Without it the later stages would run from a wrong state and bury the
    // first failure under their own.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    useTools();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    shelveBooks();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    mouse();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    keyboard();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    openCabinet();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    graphicsCard();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    hardDisk();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    smps();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    motherboard();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closeCabinet();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    pcScreen();
}

}  // namespace office_test
