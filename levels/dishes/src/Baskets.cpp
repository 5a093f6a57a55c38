// The hand-overs between the steps of a dish's cycle: `tool_entry` brings a basket in (the dirty
// one at the start, the clean one at each water-off) and `tool_exit` sends a basket out and
// brings the next tool in, chosen by the exit step.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using dishes::kSlide;
using dishes::slideX;
using dishes::toolSound;

// The caller sets entryStep first, as waterOff does with 2. The step is not advanced here, so a
// repeated call would slide the same basket again.
void phase_4_plates_cleaning::tool_entry() {
    switch (entryStep) {
        case 1:
            dirtyBasketIn();
            break;
        case 2:
            cleanBasketIn();
            break;
        default:
            break;
    }
}

// exitStep must be set before the call: rubDone sets 3 and countCleanDish sets 4.
void phase_4_plates_cleaning::tool_exit() {
    switch (exitStep) {
        case 1:
            dirtyBasketOut();
            break;
        // The move goes to an absolute point because rubDone slides the sponge away from wherever
        // the rub ended, so a relative slide back could miss the resting place.
        case 2:
            // The sponge comes in for the rub.
            sponge->runAction(act::sequence(
                act::spawn(act::moveTo(1.0f, common::designPoint(dishes::kSpongeRest)),
                           act::call([this] {
                               fx::play(common::asset::kToolEntrySound);
                               // Undoes the 254 that rubDone left on the sponge.
                               sponge->setOpacity(255);
                           })),
                act::delay(1.0f), act::call([this] {
                    // The hint starts two seconds after the step: one for the move and one for the
                    // pause.
                    hand.grow(dishes::kHandSize);
                    hintPath({785, 308}, {381, 231});
                })));
            break;
        case 4:
            cleanBasketOut();
            break;
        default:  // 3: nothing
            break;
    }
}

// The front, the back and all seven dishes are separate nodes. They look like one basket because
// they share the same delay and slide.
void phase_4_plates_cleaning::dirtyBasketIn() {
    basketFront->runAction(act::sequence(act::delay(0.5f), act::spawn(slideX(-kSlide), toolSound()),
                                         act::delay(1.0f), act::call([this] {
                                             hintPath({772, 337}, {373, 223});
                                         })));
    dirtyBasket->runAction(act::sequence(act::delay(0.5f), slideX(-kSlide)));
    for (vel::Sprite* d : dishes) d->runAction(act::sequence(act::delay(0.5f), slideX(-kSlide)));
}

void phase_4_plates_cleaning::dirtyBasketOut() {
    basketFront->runAction(
        act::sequence(act::delay(0.5f), act::spawn(slideX(kSlide), toolSound())));
    // Read now, while the front still stands at rest; its slide waits 0.5 seconds. With the front
    // at x 814 the target is 814 + 1024 = 1838. Reading it during the slide would send the back
    // too far.
    const vel::Vec2 out = basketFront->getPosition() + vel::Vec2{kSlide, 0.0f};
    dirtyBasket->runAction(act::sequence(
        act::delay(0.5f), act::moveTo(1.0f, out), act::call([this] {
            // The bottle comes in.
            bottle->runAction(act::sequence(act::spawn(slideX(-kSlide, 0.5f), act::call([this] {
                                                           bottle->setOpacity(255);
                                                           // pickPlate raised the plate to z 10 in the previous
                                                           // cycle. At 1 it lies under the dirt and soap at 2
                                                           // and the foam at 3 again.
                                                           basinPlate->setLocalZOrder(1);
                                                           fx::play(common::asset::kToolEntrySound);
                                                       })),
                                            act::call([this] { bottleShadow->setVisible(true); }),
                                            act::delay(0.5f), act::call([this] {
                                                hand.grow(dishes::kHandSize);
                                                hintPath({796, 382}, {377, 243});
                                            })));
        })));
    // The slide is relative, so dirtyBasketBack returns each dish to the spot it left, whether or
    // not that was its home.
    for (vel::Sprite* d : dishes) d->runAction(act::sequence(act::delay(0.5f), slideX(kSlide)));
}

// Runs at water-off, just after waterOff has set the plate to 254. The 255 set at the end of the
// slide is what pickPlate waits for, so the plate cannot be lifted before its slot has arrived.
void phase_4_plates_cleaning::cleanBasketIn() {
    cleanBasketFront->runAction(
        act::sequence(act::delay(0.5f), act::spawn(slideX(-kSlide), toolSound())));
    // Once the clean basket is in, the rinsed plate can be carried.
    cleanBasketBack->runAction(act::sequence(act::delay(0.5f), slideX(-kSlide),
                                             act::call([this] { basinPlate->setOpacity(255); })));
    // All five slots travel, hidden or shown, so the dishes already racked stay in the basket.
    for (vel::Sprite* slot : rackSlots) {
        slot->runAction(act::sequence(act::delay(0.5f), slideX(-kSlide)));
    }
}

// The dirty basket starts back only when the clean one has left, and the next dish is chosen half
// a second after that.
void phase_4_plates_cleaning::cleanBasketOut() {
    cleanBasketFront->runAction(act::sequence(act::delay(0.5f), slideX(kSlide)));
    for (vel::Sprite* slot : rackSlots) {
        slot->runAction(act::sequence(act::delay(0.5f), slideX(kSlide)));
    }
    cleanBasketBack->runAction(
        act::sequence(act::delay(0.5f), act::spawn(slideX(kSlide), toolSound()),
                      act::call([this] { dirtyBasketBack(); }), act::delay(0.5f), act::call([this] {
                          // Dishes are washed in falling order: 3 becomes 2, and dish 2 is armed.
                          // After the last dish the index stays at 1, which keeps 0 out of the
                          // lookups that count from 1.
                          if (dishIndex > 1) --dishIndex;
                          dishCarry.arm(dishIndex);
                      })));
}

void phase_4_plates_cleaning::dirtyBasketBack() {
    basketFront->runAction(
        act::sequence(act::delay(0.5f), act::spawn(slideX(-kSlide), toolSound())));
    for (vel::Sprite* d : dishes) d->runAction(act::sequence(act::delay(0.5f), slideX(-kSlide)));
    // The mirror of dirtyBasketOut: taken before the front starts to move, so 1838 - 1024 gives
    // 814 again.
    const vel::Vec2 in = basketFront->getPosition() - vel::Vec2{kSlide, 0.0f};
    dirtyBasket->runAction(
        act::sequence(act::delay(0.5f), act::moveTo(1.0f, in), act::call([this] {
                          // The arrow keeps its visibility; the next carry shows it.
                          if (dustbinPhase) {
                              // countCleanDish sets dustbinPhase before it calls tool_exit, so the
                              // return after the fifth dish already takes this branch.
                              // pickLeftover does not move the arrow, so it must stand over the
                              // bin by then.
                              arrow()->setPosition(common::designPoint(dishes::kArrowOverBin));
                          } else {
                              arrow()->setPosition(common::designPoint(dishes::kArrowOverBasin));
                          }
                          // dragPlate shrank the hand, so it has to grow again before the next
                          // hint.
                          hand.grow(dishes::kHandSize);
                          if (dustbinPhase) {
                              hintToBin();
                          } else {
                              hintPath({824, 356}, {366, 244});
                          }
                      })));
}
