// The wash-basin popup: the basin close up with five green patches and two stains. Two spray
// tools slide in one after the other and rub them clean; then the basin's tap is armed, and a tap
// on it runs the water for 2 s, closes the popup and leaves the room's basin clean.
#include "bathroom_clean/Phase_3.hpp"
#include "bathroom_clean/Phase_3_Build.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HeldTool.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/legacy/Legacy.hpp"
#include "common/Rub.hpp"
#include "common/ToolDoneStar.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/ProgressTimer.hpp"

namespace act = vel::act;
using bathroom::addSprite;
using bathroom::numbered;
using bathroom::widthTimes;
using common::designPoint;

namespace {

constexpr common::PopupSpec kPopupSpec{15, 5000.0f, 0.1f, 0.4f, true, true};
// The order matters: entry k - 1 goes with picture k and with arrow 3 + k.
constexpr vel::Vec2 kGreenDirts[5] = {{613, 286}, {705, 466}, {307, 466}, {340, 320}, {479, 341}};
constexpr vel::Vec2 kDecorations[3] = {{77, 653}, {502, 701}, {1001, 487}};
constexpr common::RubRule kRub{3, 100, 100};
// Added to the bar for each rub that lands, so a bar at 10 goes to 10.36. The steps need not add
// up to 100, because basinToolDone sets the bar itself.
constexpr double kTool1Progress = 0.36;
constexpr double kTool2Progress = 0.94;
constexpr float kCloseLock = 0.7f;
// Outlasts the 1.1 s delay after which the second tool starts to slide in.
constexpr float kTool1DoneLock = 1.8f;
constexpr float kTool2DoneLock = 2.2f;

// While a tool is held its two pictures take turns; basinEnded hands the rest picture back when
// the frames stop.
const char* const kRestPicture[2] = {"ph2_tool_use_1.png", "ph2_tool_use_2.png"};
const char* const kUsePicture[2] = {"ph2_tool_use_1_1.png", "ph2_tool_use_2_1.png"};

// Both tools rest on this one spot, which works because the second is sent in only after the first
// is done.
vel::Vec2 toolRest() {
    return designPoint(880, 320);
}

vel::Vec2 design(float x, float y) {
    return designPoint(x, y);
}

vel::ParticleSystem* addSystem(vel::Node* popup, const char* file, vel::Vec2 at, int z) {
    vel::ParticleSystem* system = vel::ParticleSystem::create(file);
    system->setScale(CustomScaleX, common::winScaleY());
    system->setPosition(at);
    popup->addChild(system, z);
    return system;
}

}  // namespace

// Builds the close-up anew each time it opens, so dirt rubbed off before an abandon is back. The
// nodes kept in basinPopup are valid until the callback in Close_WashBesin_Popup nulls them; a new
// pointer kept here should be cleared there too.
void Phase_3::Create_WashBesin_Popup() {
    WashBasin& w = basinPopup;
    vel::Layer* popup = common::openCloseUp(this, w.popup, kPopupSpec);

    vel::Sprite* background = addSprite(popup, "ph3_mini3_bg.png", designPoint(512, 384));
    if (isIphone5) background->setScaleX(1.3f);
    w.popup.closeButton =
        addSprite(popup, common::asset::kCloseButton,
                  designPoint(955, 695) + vel::Vec2{widthTimes(1.6), 0.0f}, 1.0f, 1);
    // Full opacity is what makes the button work: basinBegan takes a tap on it only at 255, and
    // basinTapOn sets it to 0.
    w.popup.closeButton->setOpacity(255);
    addSprite(popup, "ph3_mini3_washbesin.png", designPoint(499, 287));
    w.jugWater = addSystem(popup, "WaterFallingFromJug.plist", designPoint(494, 458), 0);
    w.tap = addSprite(popup, "p3_upper_tap.png", designPoint(495, 510));
    addSprite(popup, "basin_water.png", designPoint(486, 320));
    w.stains[0] = addSprite(popup, "ph3_mini3_dirt.png", designPoint(506, 370));
    w.stains[1] = addSprite(popup, "ph3_mini3_dirt2.png", designPoint(622, 431));
    for (int k = 1; k <= 5; ++k) {
        w.greenDirts[k - 1] = addSprite(popup, numbered("ph3_mini3_greendirt%d.png", k),
                                        design(kGreenDirts[k - 1].x, kGreenDirts[k - 1].y));
        // There are five patches but three decorations, so this test also keeps the index inside
        // kDecorations.
        if (k <= 3) {
            addSprite(popup, numbered("p3_basin_extra_%d.png", k),
                      design(kDecorations[k - 1].x, kDecorations[k - 1].y));
        }
    }
    // Opacity doubles as the dirt left: rubbing lowers it, and rubBasinDirt counts a piece as
    // clean at 0.
    for (vel::Sprite* dirt : w.stains) dirt->setOpacity(255);
    for (vel::Sprite* dirt : w.greenDirts) dirt->setOpacity(255);
    for (int t = 0; t < 2; ++t) {
        // Both tools start 1024 to the right of their rest and above the dirt; ToolEntry brings
        // each in when its turn comes.
        w.tools[t] = addSprite(popup, kRestPicture[t], toolRest() + vel::Vec2{1024, 0}, 1.0f, 20);
    }
    w.spray = addSystem(popup, "spraying.plist", common::kParkingPoint, 30);
    // Both systems stay silent until they are wanted: the spray until a tool is picked, the jug's
    // water until the tap is opened.
    w.jugWater->stopSystem();
    w.spray->stopSystem();
    // Only the first tool enters here; basinToolDone sends in the second.
    ToolEntry(0.5f, w.tools[0]);
    // A tool's return that an abandon overtook leaves no stale state.
    holdState = kTool1Waiting;
}

// ---- touches ------------------------------------------------------------------------------

void Phase_3::basinBegan() {
    // Tries the tools first, then the close button, then the tap, and stops at the first that
    // takes the touch.
    WashBasin& w = basinPopup;
    if (!w.popup.up()) return;
    const vel::Vec2 p = w.popup.touch;
    if (pickBasinTool(0, p) || pickBasinTool(1, p)) return;

    vel::Sprite* close = w.popup.closeButton;
    if (close->getBoundingBox().containsPoint(p) && close->getNumberOfRunningActions() == 0 &&
        close->getOpacity() == 255) {
        arrows.hide(5);
        // Clears the bar and barIn together, so the first pick after the popup is opened again
        // slides in an empty bar.
        bar.set(0.0f);
        bar.slideTo(bathroom::barOutAt());
        w.barIn = false;
        common::tapCloseButton(close, p, [this] { abandonBasin(); });
        common::lockInput(room, kCloseLock);
        return;
    }
    // The two boxes have the same size and layout, so they meet when the finger is less than 100
    // from the tap's point on both axes.
    if (w.tapArmed) {
        const vel::Rect finger{p, {100.0f, 100.0f}};
        const vel::Rect tap{designPoint(500, 522), {100.0f, 100.0f}};
        if (finger.intersectsRect(tap)) basinTapOn();
    }
}

// Returns true when the tool took the touch, which keeps basinBegan from testing anything else.
// Each tool has a waiting state of its own, so the second cannot be picked while the first still
// has work.
bool Phase_3::pickBasinTool(int t, vel::Vec2 p) {
    WashBasin& w = basinPopup;
    vel::Sprite* tool = w.tools[static_cast<std::size_t>(t)];
    const int waiting = t == 0 ? kTool1Waiting : kTool2Waiting;
    if (holdState != waiting || !tool->getBoundingBox().containsPoint(p) ||
        tool->getNumberOfRunningActions() > 0) {
        return false;
    }
    // Only the first pick brings the bar in; later picks find barIn set.
    if (t == 0 && !w.barIn) {
        w.barIn = true;
        bar.slideTo(bathroom::barInAt());
    }
    bathroom::play(common::asset::kTapSound);
    tool->runAction(common::bounce(common::designScale()));
    holdState = t == 0 ? kTool1Held : kTool2Held;
    // Stored before the tool jumps to the finger, since basinEnded flies it back here.
    dragHome = tool->getPosition();
    if (t == 0) {
        tool->setPosition(p + design(-10, 60));
        common::startToolFrames(tool, {kUsePicture[0], kRestPicture[0]}, 0.25f);
        common::startSpray(w.spray, tool->getPosition() + vel::Vec2{-23, 73}, 0.0f);
        common::playLoop(this, "spray.mp3");
        for (int k = 1; k <= 5; ++k) {
            vel::Sprite* dirt = w.greenDirts[static_cast<std::size_t>(k - 1)];
            // A patch below 100 gets no arrow though it still has to be rubbed down to 0: at 80 it
            // is left unmarked, at 100 it is marked.
            if (dirt->getOpacity() >= 100)
                arrows.show(3 + k, dirt->getPosition() + vel::Vec2{0, 50});
        }
    } else {
        tool->setPosition(p + design(-35, 60));
        common::startSpray(w.spray, tool->getPosition() + vel::Vec2{-25, 65}, 20.0f);
        hitNode->setPosition(tool->getPosition() + vel::Vec2{-15, 70});
        common::startToolFrames(tool, {kUsePicture[1], kRestPicture[1]}, 0.25f);
        common::playLoop(this, "spray.mp3");
        for (int s = 0; s < 2; ++s) {
            vel::Sprite* stain = w.stains[static_cast<std::size_t>(s)];
            // Stains use arrows 4 and 5, which the green patches used before; basinEnded hides 4
            // to 8 between picks.
            if (stain->getOpacity() > 99)
                arrows.show(4 + s, stain->getPosition() + vel::Vec2{0, 50});
        }
    }
    return true;
}

// Rubbing happens on moves only, so a finger held still sprays but cleans nothing.
void Phase_3::basinMoved() {
    if (holdState == kTool1Held || holdState == kTool2Held) rubBasin(basinPopup.popup.touch);
}

void Phase_3::basinEnded() {
    WashBasin& w = basinPopup;
    // Makes a second call harmless: basinToolDone calls this in the middle of a touch, and when
    // the finger really lifts the state is no longer a held one.
    if (holdState != kTool1Held && holdState != kTool2Held) return;
    const int t = holdState == kTool1Held ? 0 : 1;
    vel::Sprite* tool = w.tools[static_cast<std::size_t>(t)];
    common::stopToolFrames(tool, kRestPicture[t]);
    // The home state blocks a new pick until the tool has landed.
    holdState = t == 0 ? kTool1Home : kTool2Home;
    vel::Audio::instance().stopAllEffects();
    common::stopSpray(w.spray);
    for (int k = 4; k <= 8; ++k) arrows.hide(k);
    common::park(hitNode);
    // The landing changes the state only if it is still the home state. If abandonBasin or a
    // finished tool has set another one meanwhile, that one stands.
    tool->runAction(common::flyHome(dragHome, [this] {
        if (holdState == kTool1Home) holdState = kTool1Waiting;
        if (holdState == kTool2Home) holdState = kTool2Waiting;
    }));
}

// ---- rubbing ------------------------------------------------------------------------------

void Phase_3::rubBasin(vel::Vec2 p) {
    // Moves the tool, spray and hit node together, then rubs at most one piece of dirt for each
    // move. Where the hit node covers two, the lower index takes the rub.
    WashBasin& w = basinPopup;
    if (holdState == kTool1Held) {
        vel::Sprite* tool = w.tools[0];
        tool->setPosition(p + design(-10, 60));
        w.spray->setPosition(tool->getPosition() + vel::Vec2{-23, 73});
        hitNode->setPosition(tool->getPosition() + vel::Vec2{-35, 74});
        const vel::Rect hit = hitNode->getBoundingBox();
        for (int k = 1; k <= 5; ++k) {
            vel::Sprite* dirt = w.greenDirts[static_cast<std::size_t>(k - 1)];
            if (common::takesRub(dirt, kRub) && dirt->getBoundingBox().intersectsRect(hit)) {
                rubBasinDirt(dirt, 3 + k, kTool1Progress, true);
                return;
            }
        }
        return;
    }
    // Reached only with the second tool, because basinMoved calls in just the two held states.
    vel::Sprite* tool = w.tools[1];
    tool->setPosition(p + design(-15, 60));
    w.spray->setPosition(tool->getPosition() + vel::Vec2{-25, 65});
    hitNode->setPosition(tool->getPosition() + vel::Vec2{-30, 70});
    const vel::Rect hit = hitNode->getBoundingBox();
    for (int s = 0; s < 2; ++s) {
        vel::Sprite* stain = w.stains[static_cast<std::size_t>(s)];
        if (common::takesRub(stain, kRub) && stain->getBoundingBox().intersectsRect(hit)) {
            rubBasinDirt(stain, 4 + s, kTool2Progress, false);
            return;
        }
    }
}

void Phase_3::rubBasinDirt(vel::Sprite* dirt, int arrow, double progress, bool tool1) {
    WashBasin& w = basinPopup;
    // The arrow goes at the first rub of its piece, long before the piece is clean.
    arrows.hide(arrow);
    common::rubOnce(dirt, kRub);
    bar.set(static_cast<float>(static_cast<double>(bar.percent()) + progress));
    // Everything below runs only for the rub that brings this piece to 0.
    if (dirt->getOpacity() != 0) return;
    bool allClean = true;
    if (tool1) {
        // Only the current tool's own dirt decides: with four patches at 0 and one at 30 the tool
        // carries on, and the stains are not looked at.
        for (vel::Sprite* d : w.greenDirts) allClean = allClean && d->getOpacity() == 0;
    } else {
        for (vel::Sprite* d : w.stains) allClean = allClean && d->getOpacity() == 0;
    }
    if (allClean) basinToolDone(tool1 ? 0 : 1);
    // After a tool's completion has stopped every effect, so the burst's sound is heard.
    common::burstAt(spaBurst, dirt->getPosition(), common::asset::kParticleSound);
}

void Phase_3::basinToolDone(int t) {
    WashBasin& w = basinPopup;
    vel::Sprite* tool = w.tools[static_cast<std::size_t>(t)];
    // The first tool fills the bar, which is emptied again in the slide-out's last callback; the
    // second empties it straight away.
    bar.set(t == 0 ? 100.0f : 0.0f);
    common::toolDoneStar(toolStar);
    // The finger is let go as if it had been lifted.
    basinEnded();
    common::lockInput(room, t == 0 ? kTool1DoneLock : kTool2DoneLock);
    play_vocal();
    if (t == 0) {
        // Without this change of state pickBasinTool would refuse the second tool, since
        // basinEnded has just left the state at kTool1Home.
        common::slideToolOut(
            tool, 0.6f, [this] { holdState = kTool2Waiting; }, [this] { bar.set(0.0f); });
        ToolEntry(1.1f, w.tools[1]);
        return;
    }
    // kBasinToolsDone is neither tool's waiting state, so from here on no tool can be picked.
    common::slideToolOut(
        tool, 0.6f, [this] { holdState = kBasinToolsDone; },
        [this, tool] {
            // Half a second later the tap is armed; until then basinBegan ignores touches on it.
            // Arrow 5, lent to the second stain before, now points at the tap.
            tool->runAction(act::sequence(act::delay(0.5f), act::call([this] {
                                              basinPopup.tapArmed = true;
                                              arrows.show(5, designPoint(499, 544));
                                              bar.slideTo(bathroom::barOutAt());
                                          })));
        });
}

// ---- the tap and the close ----------------------------------------------------------------

void Phase_3::basinTapOn() {
    WashBasin& w = basinPopup;
    // Puts the close button out of use, so the popup cannot be abandoned while the water runs.
    w.popup.closeButton->setOpacity(0);
    // Disarmed at once, so a second tap cannot start the sequence again.
    w.tapArmed = false;
    w.jugWater->resetSystem();
    arrows.hide(5);
    rubSoundId = vel::Audio::instance().playEffect("11shower_spa.mp3");
    // Runs on the level and not on a node of the popup, which this sequence closes itself. The
    // water stops after 2 s; the sound and the popup go 0.5 s later.
    runAction(act::sequence(act::delay(2.0f), act::call([this] {
                                basinPopup.jugWater->stopSystem();
                                basinPopup.jugWater->setVisible(false);
                            }),
                            act::delay(0.5f), act::call([this] {
                                vel::Audio::instance().stopEffect(rubSoundId);
                                Close_WashBesin_Popup();
                                common::burstAt(successStars, basinDirt->getPosition(),
                                                common::asset::kParticleSound);
                                holdState = kIdle;
                                basinDirt->setVisible(false);
                                // Set before ViewComplete, as currentStage counts it.
                                basinDone = 1;
                                ViewComplete();
                            })));
}

void Phase_3::abandonBasin() {
    // Read before the next line overwrites the state.
    const bool toolInHand = holdState == kTool1Held || holdState == kTool2Held;
    // Back to the first tool whatever was reached, to match the popup that the next opening builds
    // from scratch.
    holdState = kTool1Waiting;
    basinPopup.tapArmed = false;
    if (toolInHand) {
        // A tool still held (a second finger on the close button) is let go with the popup:
        // its looped spray stops and its arrows and hit node go.
        vel::Audio::instance().stopAllEffects();
        for (int k = 4; k <= 8; ++k) arrows.hide(k);
        common::park(hitNode);
    }
    Close_WashBesin_Popup();
    // Needed to get back in: hotspotTap opens the basin only while arrow 3 is visible.
    arrows.show(3, bathroom::basinArrowAt());
}

// Both ways out, the abandon and the finished rinse, end here. The pointers are nulled in the
// callback handed to closeCloseUp, so code that uses these nodes has to run before that.
void Phase_3::Close_WashBesin_Popup() {
    common::closeCloseUp(basinPopup.popup, [this] {
        WashBasin& gone = basinPopup;
        gone.tools.fill(nullptr);
        gone.stains.fill(nullptr);
        gone.greenDirts.fill(nullptr);
        gone.tap = nullptr;
        gone.jugWater = gone.spray = nullptr;
    });
}
