// The PC screen close-up's content, its four steps and its touch pieces: the towel (in from the
// right, away to the right when the screen is clean), the power button, the lit key, the wallpaper
// button and the level's Done button. Nothing typed is compared with anything: the only rule is
// the lit key.
#include "PcScreenPopup.hpp"

#include <cmath>

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "office/OfficeView.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Layer.hpp"
#include "vel/Random.hpp"
#include "vel/Sprite.hpp"

namespace office {

namespace act = vel::act;

namespace {

constexpr vel::Vec2 kCpuAt{854, 506};
constexpr vel::Vec2 kPowerAt{929, 468};
constexpr vel::Vec2 kScreenAt{397, 495};
constexpr vel::Vec2 kWallpaperAt{397.5f, 561};
constexpr vel::Vec2 kWallpaperButtonAt{649, 442};
constexpr vel::Vec2 kPasswordAt{397.5f, 750};
// Anchored at the middle of their top edge, the lock screen's two sprites keep that edge in place
// while they scale, so boot() grows them out of it and unlock() folds them back up to it.
constexpr vel::Vec2 kTopEdge{0.5f, 1.0f};
constexpr vel::Vec2 kFieldAt{293, 138};
constexpr vel::Vec2 kFirstDot{165, 140};
constexpr float kDotGap = 2.0f;
constexpr vel::Vec2 kDirtAt{388, 543};
constexpr vel::Vec2 kKeyboardAt{390, 164};
constexpr vel::Vec2 kMouseAt{848, 159};
// Entry n - 1 is the place of key n, and build() gives that key the picture numbered n, so the
// order here must follow the pictures. It is also the order of pressing, because keyIndex counts
// up from 1.
constexpr std::array<vel::Vec2, kPcKeyCount> kKeys = {{{426, 144},
                                                       {348, 198},
                                                       {514, 198},
                                                       {249, 144},
                                                       {144, 222},
                                                       {184, 222},
                                                       {224, 223},
                                                       {337, 144},
                                                       {315, 172},
                                                       {627, 172}}};
// The towel comes in from 1000 to the right of its place and leaves to x 1500 once the screen is
// clean.
constexpr float kTowelComesAfter = 0.5f;
constexpr float kTowelIn = 0.3f;
constexpr float kTowelAwayX = 1500.0f;
// The hint hand over the power button, and over the wallpaper button after the unlock.
constexpr vel::Vec2 kPowerHint{930, 445};
constexpr vel::Vec2 kWallpaperHint{650, 417};
// The power button's press, the light's frames, the boot picture's fade and the lock screen's.
constexpr float kPress = 0.2f;
constexpr float kCpuFrames = 0.3f;
constexpr float kBootAfter = 1.0f;
constexpr float kBootFade = 1.0f;
constexpr float kLockScreenAfter = 1.0f;
constexpr float kLockScreenRolls = 0.5f;
// A key lights after 1.3 s (the first) or 0.3 s, and blinks 0.5 s a frame; its press.
constexpr float kFirstKeyLights = 1.3f;
constexpr float kKeyLights = 0.3f;
constexpr float kKeyBlink = 0.5f;
constexpr float kKeyPress = 0.1f;
constexpr float kDotGrows = 0.2f;
constexpr float kAfterKey = 0.2f;
// The unlock's fades, the wallpaper button's press; Done's lock and press.
constexpr float kUnlockFade = 0.2f;
constexpr float kButtonPress = 0.1f;
constexpr float kDoneLock = 2.0f;
constexpr float kDonePress = 0.1f;
// boot() takes these as the two ends of a random range, not as a list to pick from. Both lie past
// kWallpaperCount (18), so neither unlock() nor the wallpaper button can show them.
constexpr int kBootPictures[] = {19, 20};
constexpr const char* kKeypadSound = "KeypadSound.mp3";

}  // namespace

// Keys count from 1. The checked at() throws std::out_of_range for a number outside 1 to 10, and
// for 0 too, since 0 - 1 turns into a huge std::size_t.
vel::Vec2 PcScreenPopup::keyAt(int n) {
    return kKeys.at(static_cast<std::size_t>(n - 1));
}

void PcScreenPopup::define() {
    popup().define(
        type(),
        {.dimmer = "PPcScreen_BG.png",
         .framed = false,
         .build = [this](vel::Layer* layer) { build(layer); },
         .steps = {
             {1,
              {.arm = {{.tool = kTowel, .how = {.pulses = false}}},
               .run =
                   [this] {
                       // build() has parked the towel at design x 947 + 1000 = 1947; after 0.5 s
                       // it slides to its row's rest place in 0.3 s, and the spawn starts the
                       // entry sound together with the slide.
                       tool(kTowel)->runAction(act::sequence(
                           act::delay(kTowelComesAfter),
                           act::spawn(act::moveTo(kTowelIn, common::designPoint(kTowelHome)),
                                      fx::playStep(common::asset::kPanelEntry))));
                   }}},
             {2,
              {.run =
                   [this] {
                       hintTap(kPowerHint, 0.5f, true);
                       // This tag is what powerTap.accepts asks for. The first tap takes it away
                       // again, so one run of this step starts the PC once.
                       powerButton->setTag(common::kToolReady);
                   }}},
             {3, {.run = [this] { keyIndex > kPcKeyCount ? unlock() : lightKey(); }}},
             {4,
              {.run =
                   [this] {
                       // The number is the button's own count, not the random picture that
                       // unlock() drew. nextWallpaper() brings it to 1 or more before it shows
                       // Done, so a picture has been chosen by the time Done leads here.
                       room().monitor->setTexture(
                           common::numbered("PcScreen_BG_%d.png", wallpaperNumber));
                       room().monitorCover->setVisible(true);
                   },
               .close = view::PopupClose{.delay = 0.5f, .part = room().monitor}}},
         }});
    popup().route(type(), {&panel(), &powerTap, &keyTap, &wallpaperTap, &doneTap});
}

void PcScreenPopup::build(vel::Layer* layer) {
    // The counters live in this object, not in the nodes, so a new build has to reset them: a
    // wallpaperNumber left at 5 would make the first press show 6 instead of 1.
    keyIndex = 0;
    wallpaperNumber = 0;
    cpu = add(layer, "PScreenCpu_0.png", kCpuAt);
    powerButton = add(layer, "PScreenCpu_Btn_2.png", kPowerAt);
    screen = add(layer, "PPcScreen_BG_Screen.png", kScreenAt);
    wallpaper = add(layer, "PPcScreen_BG_0.png", kWallpaperAt);
    // The overlay and the wallpaper button start at the opacity from which unlock() fades them in.
    // Whether the button can be pressed hangs on its tag, not on its opacity.
    wallpaperOverlay =
        add(layer, "PPcScreen_BG_Up.png", kWallpaperAt, 0, layout::withOpacity(common::kCleaned));
    wallpaperButton = add(layer, "PScreenBgBtn_1.png", kWallpaperButtonAt, 0,
                          layout::withOpacity(common::kCleaned));
    passwordScreen = add(layer, "PasswordScreen.png", kPasswordAt, 0, layout::anchoredAt(kTopEdge));
    // Scale 0 keeps the lock screen out of sight until boot(). The field, the hint text and the
    // dots are children of the panel, so they come and go with its scale and need no actions for
    // that.
    passwordScreen->setScale(0.0f);
    passwordPanel =
        add(layer, "PasswordScreenBg.png", kPasswordAt, 0, layout::anchoredAt(kTopEdge));
    passwordPanel->setScale(0.0f);
    passwordField = add(passwordPanel, "PasswordScreenBg_Penal.png", kFieldAt);
    passwordHint =
        add(passwordPanel, "PasswordScreenBg_Text.png", kFieldAt, 0, layout::withOpacity(50));
    // The dots stand in the panel's own points, one picture and 2 apart (the last never shows).
    vel::Vec2 at = kFirstDot;
    // Each x is floored and the floored value is carried on to the next dot. With a picture 20.5
    // wide, for example, the dots would stand at 165, 187 (from 187.5) and 209 (from 209.5).
    for (std::size_t n = 0; n < dots.size(); ++n) {
        vel::Sprite* dot = vel::Sprite::create("PsswordText.png");
        dot->setPosition(at);
        dot->setScale(0.0f);
        passwordPanel->addChild(dot);
        dots[n] = dot;
        at.x = std::floor(at.x + dot->getContentSize().width + kDotGap);
    }
    // The tenth dot is made and merely hidden, because pressKey() runs its action on dots[n - 1]
    // for all ten keys.
    dots[kPcKeyCount - 1]->setVisible(false);
    screenDirt = add(layer, "PPcScreen_BG_Durt.png", kDirtAt);
    keyboard = add(layer, "PScreenKeyBoard.png", kKeyboardAt);
    for (int n = 1; n <= kPcKeyCount; ++n) {
        keys[static_cast<std::size_t>(n - 1)] =
            add(layer, {"PScreenKeyBoardKey_%d_1.png", n}, keyAt(n));
    }
    mouse = add(layer, "PScreenMouse.png", kMouseAt);

    // The towel waits 1000 to the right of its place, at full size.
    view::PanelTools& tools = panel();
    // The row has to be added before tool(kTowel) is used below, as that looks up the row's
    // sprite. Its rest place is already the home, although the sprite itself is then moved away
    // from it.
    tools.add(wiper(common::asset::kTowel, kTowelHome), {screenDirt});
    tool(kTowel)->setPosition(common::designPoint(kTowelHome + vel::Vec2{1000.0f, 0.0f}));
    common::setUniformScale(tool(kTowel));
    popup().addDust();
    // Clean: the towel leaves to the right instead of going home, and the power button is next.
    tools.beforeExit = [this](int) {
        vel::Sprite* towel = tool(kTowel);
        // A row's rest place is in design points while the sprite's position is scaled to the
        // window, hence the division: at a vertical factor of 1.5, a towel at y 600 gets rest y
        // 400 and leaves level with where it stands.
        panel().row(kTowel).rest = {kTowelAwayX, towel->getPositionY() / common::winScaleY()};
        stepAfter(kAfterWipe, 2);
    };
    setUpTaps(layer);
}

void PcScreenPopup::setUpTaps(vel::Layer* layer) {
    powerTap.setup({.space = layer, .nodes = {powerButton}, .needs = common::pick::kInBox});
    powerTap.accepts = [this](int) { return powerButton->getTag() == common::kToolReady; };
    powerTap.onTap = [this](int) {
        // Cleared before anything else, so that another tap is refused during the 1.4 s until
        // boot() (0.2 + 0.2 s of press, 1 s of waiting) and the boot does not run twice.
        powerButton->setTag(common::kFree);
        room().hint.park();
        const float ds = common::designScale();
        powerButton->runAction(
            act::sequence(act::scaleTo(kPress, 0.9f * ds), act::call([this] {
                              powerButton->setTexture("PScreenCpu_Btn_1.png");
                              // The same sprite serves as the dirty screen's picture, the boot
                              // picture and the wallpaper; it stays hidden until boot() gives it a
                              // new texture and fades it in.
                              wallpaper->setVisible(false);
                          }),
                          act::scaleTo(kPress, ds), act::call([this] {
                              vel::Animation light =
                                  vel::Animation::fromFormat("PScreenCpu_%d.png", 1, 2, kCpuFrames);
                              cpu->runAction(act::repeatForever(act::animate(light)));
                          }),
                          act::delay(kBootAfter), act::call([this] { boot(); })));
    };

    keyTap.setup({.space = layer,
                  .nodes = {keys.begin(), keys.end()},
                  .needs = common::pick::kInBox,
                  .sound = kKeypadSound});
    keyTap.accepts = [this](int n) {
        // Both tests are needed. The index alone would let the same key be pressed again before
        // keyIndex moves on, while the tag is cleared at the press. With keyIndex at 0 no key
        // matches, as n starts at 1.
        return n == keyIndex &&
               keys[static_cast<std::size_t>(n - 1)]->getTag() == common::kToolReady;
    };
    keyTap.onTap = [this](int n) { pressKey(n); };

    wallpaperTap.setup({.space = layer,
                        .nodes = {wallpaperButton},
                        .needs = common::pick::kInBox,
                        .sound = kKeypadSound});
    wallpaperTap.accepts = [this](int) { return wallpaperButton->getTag() == common::kToolReady; };
    wallpaperTap.onTap = [this](int) { nextWallpaper(); };

    // Done is the level's, tested where it stands in the level while it shows.
    doneTap.setup({.nodes = {room().doneButton}, .needs = common::pick::kVisible});
    doneTap.onTap = [this](int) { done(); };
}

// Step 3: key `keyIndex` is the one to press; it lights after its delay and blinks.
void PcScreenPopup::lightKey() {
    // keyIndex is 0 before boot() and after unlock(). Step 3 then does nothing, where the index
    // below would otherwise fall outside the array.
    if (keyIndex < 1) return;
    vel::Sprite* key = keys[static_cast<std::size_t>(keyIndex - 1)];
    // The tag is set before the delay runs, so the key can be pressed before it starts to blink;
    // pressKey() then cancels the waiting blink.
    key->setTag(common::kToolReady);
    vel::Animation blink;
    blink.frames = {common::numbered("PScreenKeyBoardKey_%d_1.png", keyIndex),
                    common::numbered("PScreenKeyBoardKey_%d_2.png", keyIndex)};
    blink.delayPerUnit = kKeyBlink;
    // The first key waits longer because the lock screen is still to come: that starts after 1 s
    // and takes 0.5 s, so the key lights at 1.3 s, shortly before the screen is fully open at 1.5
    // s.
    key->runAction(act::sequence(act::delay(keyIndex == 1 ? kFirstKeyLights : kKeyLights),
                                 act::show(), act::repeatForever(act::animate(blink))));
}

void PcScreenPopup::boot() {
    wallpaper->setOpacity(common::kCleaned);
    wallpaper->setVisible(true);
    const int picture = vel::Random::instance().uniformInt(kBootPictures[0], kBootPictures[1]);
    wallpaper->setTexture(common::numbered("PPcScreen_BG_%d.png", picture));
    wallpaper->runAction(act::fadeTo(kBootFade, common::kTakeable));
    const float ds = common::designScale();
    for (vel::Sprite* s : {passwordScreen, passwordPanel}) {
        s->runAction(
            act::sequence(act::delay(kLockScreenAfter), act::scaleTo(kLockScreenRolls, ds)));
    }
    // Set before step(3), because that step reads keyIndex to choose its work and would do nothing
    // at 0.
    keyIndex = 1;
    step(3);
}

void PcScreenPopup::pressKey(int n) {
    vel::Sprite* key = keys[static_cast<std::size_t>(n - 1)];
    key->setTag(common::kFree);
    // The blink repeats forever and would keep putting its own frames over the pressed picture. It
    // must be stopped before the press starts, or the press would be stopped with it.
    key->stopAllActions();
    const float ds = common::designScale();
    // The press takes 0.4 s up to the next step: 0.1 s down, 0.1 s up, then 0.2 s in which the dot
    // grows to its full size. The next key lights 0.3 s later, 0.7 s after this press.
    key->runAction(
        act::sequence(act::scaleTo(kKeyPress, 0.9f * ds), act::call([key, n] {
                          key->setTexture(common::numbered("PScreenKeyBoardKey_%d_3.png", n));
                      }),
                      act::scaleTo(kKeyPress, ds), act::call([this, key, n] {
                          key->setTexture(common::numbered("PScreenKeyBoardKey_%d_1.png", n));
                          passwordHint->setVisible(false);
                          dots[static_cast<std::size_t>(n - 1)]->runAction(
                              act::scaleTo(kDotGrows, common::designScale()));
                      }),
                      act::delay(kAfterKey), act::call([this] {
                          // Raised before step 3 runs again, which is how the keys follow one
                          // another. After key 10 it is 11, more than kPcKeyCount, and the step
                          // goes to unlock() instead of lightKey().
                          ++keyIndex;
                          step(3);
                      })));
}

// After the tenth key: a random wallpaper fades in with its button, the lock screen rolls up.
void PcScreenPopup::unlock() {
    // Back to 0, so keyTap refuses every key from here on and a further step 3 neither lights a
    // key nor unlocks again.
    keyIndex = 0;
    fx::play("UnlockSound.mp3");
    wallpaper->setOpacity(common::kCleaned);
    wallpaper->setVisible(true);
    const int picture = vel::Random::instance().uniformInt(1, kWallpaperCount);
    // Picture 18 goes with the button's second look, the same rule as in nextWallpaper(). The
    // drawn number is not kept in wallpaperNumber, so the first press shows 1 whatever was drawn
    // here.
    if (picture == kWallpaperCount) wallpaperButton->setTexture("PScreenBgBtn_2.png");
    wallpaper->setTexture(common::numbered("PPcScreen_BG_%d.png", picture));
    for (vel::Sprite* s : {wallpaper, wallpaperOverlay, wallpaperButton}) {
        s->runAction(act::fadeTo(kUnlockFade, common::kTakeable));
    }
    for (vel::Sprite* s : {passwordScreen, passwordPanel}) {
        // Only the height shrinks to 0; the width has its own target, so the screen folds toward
        // its top edge instead of shrinking to a point.
        s->runAction(act::sequence(act::delay(0.0f),
                                   act::scaleTo(kLockScreenRolls, common::winScaleX(), 0.0f)));
    }
    hintTap(kWallpaperHint, 1.0f, true);
    wallpaperButton->setTag(common::kToolReady);
}

// The wallpaper button: the next of the 18 (the first press always shows 1); its first press
// brings Done. It stays armed.
void PcScreenPopup::nextWallpaper() {
    room().hint.park();
    // Counts round from 1 to 18: 0 gives 1, 17 gives 18, and 18 gives 1 again.
    wallpaperNumber = wallpaperNumber % kWallpaperCount + 1;
    const float ds = common::designScale();
    // The number has already moved on, but the pictures read it only after the 0.1 s of shrinking.
    // If a second press comes within that time, both calls show the later wallpaper.
    wallpaperButton->runAction(act::sequence(
        act::scaleTo(kButtonPress, 0.9f * ds), act::call([this] {
            wallpaper->setTexture(common::numbered("PPcScreen_BG_%d.png", wallpaperNumber));
            wallpaperButton->setTexture(wallpaperNumber == kWallpaperCount ? "PScreenBgBtn_2.png"
                                                                           : "PScreenBgBtn_1.png");
        }),
        act::scaleTo(kButtonPress, ds), act::call([this] {
            if (!room().doneButton->isVisible()) room().doneButton->setVisible(true);
            frame().burstAt(frame().levelPoint(wallpaper));
            praise();
        })));
}

void PcScreenPopup::done() {
    vel::Sprite* button = room().doneButton;
    // The lock of 2 s outlasts the 0.2 s press, during which the button is still visible and would
    // take another tap.
    common::lockInput(frame().background, kDoneLock);
    room().hint.park();
    button->stopAllActions();
    const float ds = common::designScale();
    // With its actions stopped, the button may be left at an in-between scale, so it is put back
    // to the design scale before the press starts.
    button->setScale(ds);
    button->runAction(act::sequence(act::scaleTo(kDonePress, 0.9f * ds),
                                    act::scaleTo(kDonePress, ds), act::hide(),
                                    act::call([this] { step(4); })));
}

}  // namespace office
