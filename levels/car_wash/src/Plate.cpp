// The car wash's tool plate (stage kPlate, four times): the plate slides in with one of its four
// tools (the switch's tool index: brush, soap, sponge, punch tool), whose in-hand picture follows
// the finger while the plate tool hides. The brush rubs the eight brush dirts (the hit node at 1.2
// from now on, until the polish towel), the soap shows the 112 foams, the sponge rubs the sponge
// dirt with its own box, and the punch tool punches one dent a pick: it stays on the dent through
// its two punches and goes back to the plate, to be picked again for the next. When a tool's work
// is done the plate and the tool wait 1 s and slide out, and the stage its end names comes.
#include "Detail.hpp"
#include "car_wash/CarCleanView.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"

namespace act = vel::act;

namespace {

// The brush and the sponge: a dirt takes rubs from 10 on, and is clean at 10 or less.
constexpr common::RubRule plateRub(int step) {
    return {.step = step, .gate = 10, .threshold = 10};
}

// The punch tool's in-hand picture stands this far from the dent it punches.
constexpr vel::Vec2 kPunchFromDent{45, -25};
constexpr const char* kPunchUp = "Car_Clean_Ghoba_UseTool_1.png";
constexpr const char* kPunchDown = "Car_Clean_Ghoba_UseTool_2.png";
constexpr const char* kPunchSound = "PunchSound.mp3";

// The plate and its tool: 1 s in under an elastic ease; out after 1 s in 0.5 s, plainly, the tool
// from its place on the plate (its copy parked at its end).
constexpr float kPlateEntry = 1.0f;
constexpr view::Leave kPlateLeave{.delay = 1.0f, .sound = nullptr, .seconds = 0.5f, .eased = false};

// A plate tool's spec: its in-hand picture at the finger, under the plate's floor.
common::RubToolSpec plateSpec(common::RubToolSpec spec) {
    spec.pickOffset = vel::Vec2{0.0f, 0.0f};
    spec.fingerFloor = car_wash::kPlateFloor;
    spec.doneBeforeClean = false;
    spec.silencesAtEnd = false;
    return view::copySpec(spec);
}

// A plate tool's row: at its rest place on the plate, carried by its in-hand `copy`, and leaving
// with the plate from there.
view::PanelRow plateRow(view::ToolRow tool, const char* copy) {
    tool.rest = car_wash::kPlateToolRest;
    tool.exit = kPlateLeave;
    tool.exitBy = car_wash::kPlateAway;
    tool.exitsAway = true;
    return {.tool = tool, .copy = copy, .backAtEnd = true};
}

}  // namespace

void CarCleanView::setUpPlate() {
    plateTools.setup({.frame = &frame,
                      .popup = this,
                      .z = car_wash::kToolZ,
                      .copyZ = car_wash::kToolZ,
                      .pulseLow = car_wash::kPulse.low,
                      .pulseSeconds = car_wash::kPulse.seconds});
    plateTools.add(plateRow({.picture = "Car_Clean_PanelTool_Brush.png",
                             .spec = plateSpec({.grip = {.hitOffset = {-25, 0}},
                                                .rub = plateRub(5),
                                                .everySpot = true,
                                                .rubSound = common::asset::kWebClean,
                                                .throttle = &webClean}),
                             .ringDelay = 0.1f,  // every dirt's ring, the cleaned ones parked
                             .hitScale = common::Scale2{1.2f, 1.2f}},
                            "NewTool_Brush_Small.png"),
                   {brushDirts.begin(), brushDirts.end()});
    // The soap shows every hidden foam under the hit node (pulsing since the car was built).
    plateTools.add(plateRow({.picture = "Car_Clean_Soap_0.png",
                             .spec = plateSpec({.shows = true,
                                                .everySpot = true,
                                                .rubSound = common::asset::kBubblePop,
                                                .throttle = &bubblePop}),
                             .ringDelay = -1.0f,
                             .hitScale = std::nullopt},
                            "Car_Clean_Soap_1.png"),
                   {foams.begin(), foams.end()});
    plateTools.add(plateRow({.picture = "Car_Clean_PanelTool_Sponge.png",
                             .spec = plateSpec({.rub = plateRub(3),
                                                .hitBy = common::HitBy::ToolBox,
                                                .rubSound = common::asset::kWebClean,
                                                .throttle = &webClean}),
                             .ringDelay = 0.0f,
                             .hitScale = std::nullopt},
                            "Car_Clean_UseTool_Sponge.png"),
                   {spongeDirt});
    plateTools.add(plateRow({.picture = "Car_Clean_Ghoba_Pnl_tool.png",
                             .spec = plateSpec({.grip = {.hitOffset = {-30, 30}}}),
                             .ringDelay = 0.0f,  // over the dents not yet punched
                             .hitScale = std::nullopt},
                            kPunchUp),
                   {dents.begin(), dents.end()});
    plateTools.makeCopies();
    // Each waits beside the plate, usable and pulsing from now on; the one in play is the
    // switch's tool index.
    for (int t = car_wash::kPunch; t >= car_wash::kBrush; --t) {
        plateTools.tool(t)->setPosition(
            common::designPoint(car_wash::kPlateToolRest + car_wash::kPlateAway));
        plateTools.bring(t);
    }

    plateTools.onDrag = [this](int t, const common::Finger& f) { plateMoved(t, f); };
    plateTools.onRub = [this](int t, vel::Sprite*) {
        if (t == kBrush) dustPuff.puffAt(frame.dust->getPosition());
    };
    // Each brush dirt cleaned is praised; the last one's praise is the brush's end. Each foam
    // shown counts.
    plateTools.onClean = [this](int t, vel::Sprite*) {
        if (t == kBrush && !plateTools.tools.clean(t)) Random_Vocal();
        if (t == kSoap) ++foamsShown;
    };
    plateTools.beforeExit = [this](int t) { plateLeaves(t); };
    plateTools.afterExit = [this](int t) {
        view::StageSwitch& s = frame.stages;
        switch (t) {
            case kBrush:
                s.nextTool();  // the soap, on the plate again
                break;
            case kSoap:
                s.switchTo(kRinsing, t);
                break;
            case kSponge:
                s.switchTo(kWelding, t);
                break;
            default:
                s.switchTo(kDrying, t);
                break;
        }
    };
}

// The plate and plate tool t slide in to their rest places.
void CarCleanView::plateComes(int t) {
    plateTools.setIndex(t);
    plate->runAction(view::elasticEntry(common::designPoint(car_wash::kPlateRest), kPlateEntry));
    plateTools.tool(t)->runAction(
        view::elasticEntry(common::designPoint(car_wash::kPlateToolRest), kPlateEntry));
}

// The plate leaves with its tool (the plate with its sound, the tool beside it). The last foam
// shown brings the water drops out over the car and fades the soap's dirt.
void CarCleanView::plateLeaves(int t) {
    if (t == kSoap) {
        for (vel::Sprite* drop : drops) drop->setVisible(true);
        soapDirt->runAction(act::fadeTo(1.0f, 0));
        frame.burstAt(common::designPoint(car_wash::kCarAt));
    }
    const vel::Vec2 away = common::designPoint(car_wash::kPlateRest + car_wash::kPlateAway);
    view::Leave withSound = kPlateLeave;
    withSound.sound = common::asset::kPanelEntry;
    plate->runAction(view::leave(withSound, away, nullptr));
}

void CarCleanView::plateMoved(int t, const common::Finger& finger) {
    switch (t) {
        case kBrush:
            // The dust follows 30 above the finger; it restarts at a rub when its throttle lets.
            frame.dust->setPosition(plateTools.tools.fingerOf(t, finger) + vel::Vec2{0, 30});
            plateTools.tools.rubSpots(t);
            return;
        case kPunch:
            punchMoved();
            return;
        default:
            plateTools.tools.rubSpots(t);
            return;
    }
}

// Each dent under the hit node not yet punched (two met in one move are both punched).
void CarCleanView::punchMoved() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    for (int n = 1; n <= car_wash::kDentCount; ++n) {
        vel::Sprite* dent = dents[static_cast<std::size_t>(n - 1)];
        if (!common::isTakeable(dent) || !dent->getBoundingBox().intersectsRect(hit)) continue;
        punchDent(n);
    }
}

// The dent is punched out: the tool is put down on it (it follows the finger no more and cannot
// be taken) and its in-hand picture punches twice.
void CarCleanView::punchDent(int n) {
    vel::Sprite* dent = dents[static_cast<std::size_t>(n - 1)];
    vel::Sprite* tool = plateTools.tool(kPunch);
    vel::Sprite* inHand = plateTools.carried(kPunch);
    frame.rings.hideAll();
    dent->setOpacity(common::kCleaned);
    tool->setTag(common::kFree);
    common::markUsed(tool);
    plateTools.tools.putDown();
    inHand->setPosition(dent->getPosition() + kPunchFromDent);
    inHand->runAction(act::sequence(act::call([inHand] {
                                        inHand->setTexture(kPunchDown);
                                        fx::play(kPunchSound);
                                    }),
                                    act::delay(0.7f), act::call([inHand] {
                                        inHand->setTexture(kPunchUp);
                                        fx::play(kPunchSound);
                                    }),
                                    act::delay(0.2f), act::call([this, n] { dentPunched(n); })));
}

// The punches are over: the tool is back on the plate, to be taken anew for the next dent, or its
// work is done after the eighth.
void CarCleanView::dentPunched(int n) {
    vel::Sprite* tool = plateTools.tool(kPunch);
    fx::play(common::asset::kBubblePop);
    tool->setVisible(true);
    common::park(plateTools.carried(kPunch));
    const bool last = ++punched == car_wash::kDentCount;
    if (last) {
        plateTools.done(kPunch);
    } else {
        common::markTakeable(tool);
        plateTools.tools.settle();
    }
    frame.burstAt(dents[static_cast<std::size_t>(n - 1)]->getPosition());
    if (!last) Random_Vocal();
}
