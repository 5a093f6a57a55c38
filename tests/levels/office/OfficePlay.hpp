// Playing the office through the real touch path: the test driver's finger at window points
// (through the scene's scale and every close-up's layer), its clock stepped in frames of 1/60 s,
// and the stages played one after another with the geometry read from the level's own nodes.
// Every touch and wait is also written down as a line of a play script (the example's form), so
// that a play can be read back as the moves it made.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Detail.hpp"
#include "GraphicsCardPopup.hpp"
#include "HardDiskPopup.hpp"
#include "KeyboardPopup.hpp"
#include "LevelTest.hpp"
#include "MotherboardPopup.hpp"
#include "MousePopup.hpp"
#include "PcScreenPopup.hpp"
#include "SmpsPopup.hpp"
#include "office/OfficeView.hpp"

namespace office_test {

using namespace vel::testing::play;
using vel::testing::worldCentre;

// The praise clips played so far.
int praises();

class OfficePlay {
public:
    explicit OfficePlay(OfficeView* level) : l_(level) {}

    // The stages, in the order of play.
    void binLitter();
    void useTools();
    void shelveBooks();
    void mouse();
    void keyboard();
    void openCabinet();  // target 3, the screws into the dish, the cover aside
    void graphicsCard();
    void hardDisk();
    // With `tapsAgain`, every tap of the switch and the gear is tapped a second time at once, and
    // the gear once more after the second new part is in.
    void smps(bool tapsAgain = false);
    void motherboard();
    void closeCabinet();  // the cover back, the screws back
    void pcScreen();
    void all();

    // ---- the finger and the clock, written down as they go ---------------------------------
    void press(vel::Vec2 p);
    void slide(vel::Vec2 p);
    void lift(vel::Vec2 p);
    void tapAt(vel::Vec2 p);
    void wait(double s);
    // Frames until `done()` holds (at most `limit` seconds); whether it did.
    template <class F>
    bool waitUntil(F done, double limit) {
        int n = 0;
        while (!done() && n < static_cast<int>(limit * 60.0)) {
            frames(1);
            ++n;
        }
        if (n > 0) record("wait " + secondsText(n));
        return done();
    }
    // Moves along the line from `from` to `to` (`steps` at the most) while `going()` holds.
    template <class F>
    void slideWhile(vel::Vec2 from, vel::Vec2 to, int steps, F going) {
        for (int i = 1; i <= steps && going(); ++i) {
            slide(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }
    // Moves by one point to and fro at `finger` while `going()` holds (at most `limit` moves).
    template <class F>
    int rubAt(vel::Vec2 finger, int limit, F going) {
        int n = 0;
        while (n < limit && going()) {
            slide(finger + vel::Vec2{static_cast<float>(n % 2), 0.0f});
            ++n;
        }
        return n;
    }
    // A line of the script: a comment, or the mark of a monkey's starting point.
    void note(const std::string& text);
    void mark(const std::string& label);

    // ---- pieces of the stages ------------------------------------------------------------
    // The window point whose touch puts a hit node `hitOffset` from the touch on `target` (a
    // point of the level layer).
    vel::Vec2 fingerFor(vel::Vec2 target, vel::Vec2 hitOffset = {}) const;
    // A point of `node`'s box on the screen, as near its middle as the screen lets it be.
    vel::Vec2 onScreen(const vel::Node* node) const;
    vel::Vec2 levelPoint(const vel::Node* node) const { return l_->frame.levelPoint(node); }
    // Taps tap target n once it has grown in.
    void tapTarget(int n);
    // Picks panel tool t and rubs each of `targets` clean with it (or full, with `filled`).
    void rubPanel(int t, const std::vector<vel::Sprite*>& targets);
    // Carries a part of the popup's dustbin onto the arrow (`lift` above the finger).
    void binPart(const vel::Sprite* part, vel::Vec2 lift = {});
    // Drags panel tool t so that its hit node (`hitOffset` from the finger) meets `slot` (a design
    // point of the popup).
    void placePart(int t, vel::Vec2 slot, vel::Vec2 hitOffset = {});
    // Drags `cover` (a popup's, or the room's) so that the hit node at the finger meets `onto`.
    void dragCover(const vel::Node* cover, vel::Vec2 onto, const common::TouchPiece& piece);
    // The same onto a point known only once the cover is picked (the arrow it shows).
    void dragCover(const vel::Node* cover, const std::function<vel::Vec2()>& target,
                   const common::TouchPiece& piece);
    // The screwdriver of `driver` turns screw k of `kind` out and carries it into its holder.
    void screwOut(const office::Screwdriver& driver, int kind, int k);
    // It takes screw k of `kind` from the holder and turns it back in.
    void screwIn(const office::Screwdriver& driver, int kind, int k);

    const view::StepPopup& popup() const;
    const office::Parts& room() const { return l_->parts(); }

    std::vector<std::string> script;

private:
    void record(const std::string& line) { script.push_back(line); }
    static std::string secondsText(int frames);
    static std::string pointText(vel::Vec2 p);

    OfficeView* l_;
};

// The level tests' fixture with the office opened on demand.
using OfficeTest = vel::testing::LevelTestOf<OfficeView>;

}  // namespace office_test
