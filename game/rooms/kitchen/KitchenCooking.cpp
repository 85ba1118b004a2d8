// The kitchen controller's last two tasks: cutting three vegetables and cooking the omelette.
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/kitchen/KitchenDrag.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
// Runs the cooking as a chain of tweens and routines, where each step starts the next from its
// completion callback or after a co_await. A tool is made draggable at the end of such a chain,
// and the chain then rests until the next method is called. Cutting is steered by three shared
// counters: ingCount is the one-based current vegetable, slices the slice being cut, and
// knifeCheck the pass that decides between another cut and a change of vegetable. Cooking keeps no
// counters; its order lies in which tool is enabled next. Scene objects are looked up by name when
// needed, and a missing one usually ends the chain at that point.
const Object cuttingboard{KitchenScene::names, "cuttingboard"};
const Object allIngs{KitchenScene::names, "allIngs"};
const Object hit3{KitchenScene::names, "hit3"};
const Object oilbottle{KitchenScene::names, "oilbottle"};
const Object oilpar{KitchenScene::names, "oilpar"};
const Object oillayer{KitchenScene::names, "oillayer"};
const Object fireObject{KitchenScene::names, "fire"};
const Object ingplate{KitchenScene::names, "ingplate"};
const Object bowlObject{KitchenScene::names, "bowl"};
const Object mixingsObject{KitchenScene::names, "mixings"};
const Object eggBasket{KitchenScene::names, "egg basket"};
const Object eggObject{KitchenScene::names, "egg"};
const Object egginbowl{KitchenScene::names, "egginbowl"};
const Object eggBeater{KitchenScene::names, "egg beater"};
const Object mixturepar{KitchenScene::names, "mixturepar"};
const Object eggforfry{KitchenScene::names, "eggforfry"};
const Object cookingSpoon{KitchenScene::names, "cooking spoon"};
const Object finaldish{KitchenScene::names, "finaldish"};
const Object panObject{KitchenScene::names, "pan"};
const Object arrowOnPan{KitchenScene::names, "arrowOnPan"};
const Object breadslice{KitchenScene::names, "breadslice"};
const Sound fryingsizzleSound{KitchenScene::names, "fryingsizzle"};
const Sound starsSound{KitchenScene::names, "stars"};
const ObjectSeries cutPlaces{KitchenScene::names, "cutpos", 1, 3};
const ObjectSeries slicePlaces{KitchenScene::names, "spreadpos", 1, 3};
// The range must match the random draw in nextVegetable, which picks 1 to 4.
const SoundSeries praiseVoice{KitchenScene::names, "v", 1, 4};

const Vec3 kKnifeColliderCenter{0.4549582f, 0, 0};
const Vec3 kKnifeColliderSize{1.909916f, 0.3302009f, 0.3f};
// Used as a target for move, while kKnifeParked is set as a local position, so the two are not
// interchangeable.
const Vec3 kKnifeRest{2.04f, 0, 0};
const Vec3 kKnifeParked{2.914285f, 0.2f, 0};
const Vec3 kBoardGone{-11, -0.7f, 0};
const Vec3 kBoardIn{0.07f, -0.7f, 0};
// The depth is the same as in kRoomCamera, so zooming shifts the view sideways and up or down, and
// the closeness comes from the orthographic size alone.
const Vec3 kStoveCamera{0.77f, 1.39f, -10};
constexpr float kStoveSize = 1.79f;
const Vec3 kRoomCamera{0, 0, -10};
constexpr float kClosingSize = 3.2f;
// Tied to the scene as well: cutpos and spreadpos both run from 1 to 3, and each vegetable needs a
// child for each slice. Change them together.
constexpr int kSlicesPerVegetable = 3;

// The stove close-up shows only the counter: the praise's sparkle goes where the step happened, so
// the camera sees it.
void stopChopping(GameObject& knife) {
    // The clip is rebound before it is switched off; spreadSlices switches it on again for the
    // next cut.
    if (auto* clip = knife.get<Animator>()) {
        clip->rebind();
        clip->setEnabled(false);
    }
}

// The drag behaviour, its box collider and its pulse, all given disabled by the scene.
void enableTool(const ObjectName& objectName) {
    // Serves the egg, the beater, the bowl and the spoon. A name that is not found is skipped
    // silently, so the chain would then wait for a tool that never becomes draggable.
    if (GameObject* tool = named(objectName)) makeDraggable<KitchenDrag>(*tool, true);
}
}  // namespace

// Prepares the knife for a vegetable's first cut with a hand-set collider. The box is fetched
// after makeDraggable because that call gives the knife a new one, and values set earlier would be
// lost. For the later cuts afterSliceLaid calls makeDraggable alone and keeps the fitted box.
void KitchenScene::knifeReady(GameObject& knife) {
    makeDraggable<KitchenDrag>(knife);
    if (auto* box = knife.get<BoxCollider>()) {
        box->center = kKnifeColliderCenter;
        box->setSize(kKnifeColliderSize);
    }
}

// Task 10: the knife is put at the next cut and chops; the slice is laid aside.
void KitchenScene::slicing(GameObject& knife) {
    // Counted before use, since the cut places are numbered from 1: the first call after a reset
    // raises 0 to 1 and picks cutpos1.
    slices += 1;
    if (GameObject* cut = named(cutPlaces(slices))) knife.setPosition(cut->position());
    startRoutine(spreadSlices(&knife));
}

Routine KitchenScene::spreadSlices(GameObject* knife) {
    // The pauses let the knife stand at the cut first and then chop for 0.6 seconds before the
    // slice moves.
    co_await wait(0.3f);
    if (auto* clip = knife->get<Animator>()) clip->setEnabled(true);
    co_await wait(0.6f);
    if (ingCount < 1 || ingCount > static_cast<int>(ings.size()) || !ings[ingCount - 1]) co_return;
    // Both counters are read only after the waits, so they must not change while the routine runs.
    // With ingCount 2 and slices 3 this takes the third child of ings[1] and lays it on
    // spreadpos3.
    GameObject* slice = ings[ingCount - 1]->child(slices - 1);
    GameObject* spread = named(slicePlaces(slices));
    if (!slice || !spread) co_return;
    tweens::move(*slice, spread->position(), 0.5f).ease(Ease::Linear).onComplete([this, knife, slice] {
        feedback::step(*slice);
        afterSliceLaid(knife);
    });
}

// Sends the knife back for another cut or clears the board. Starting from knifeCheck 1, the first
// two slices see k as 1 and 2 and return the knife to its rest; the third sees 3 and goes on to
// the board.
void KitchenScene::afterSliceLaid(GameObject* knife) {
    int k = knifeCheck;
    knifeCheck += 1;
    if (k < kSlicesPerVegetable) {
        tweens::move(*knife, kKnifeRest, 0.7f).ease(Ease::Linear).onComplete([knife] {
            stopChopping(*knife);
            // Done only once the knife is back at rest, so it cannot be picked up on its way
            // there.
            makeDraggable<KitchenDrag>(*knife);  // a new box collider, fitted to the knife
        });
        return;
    }
    stopChopping(*knife);
    knife->setLocalPosition(kKnifeParked);
    GameObject* board = named(cuttingboard);
    if (!board) return;
    // The vegetable is swapped in the callback, when the board has reached kBoardGone, so the
    // change is not seen on the board.
    tweens::move(*board, kBoardGone, 0.7f).ease(Ease::InOutBack).onComplete([this, knife] { nextVegetable(knife); });
}

// The cut vegetable is put away; unless it was the last, the next one comes in on the board.
void KitchenScene::nextVegetable(GameObject* knife) {
    GameObject* done = ingCount >= 1 && ingCount <= static_cast<int>(ings.size()) ? ings[ingCount - 1] : nullptr;
    if (!done) return;
    done->setActive(false);
    done->setParent(named(allIngs));
    // After the last vegetable the chain stops here, with the board away and the counters left as
    // they are.
    if (ingCount >= static_cast<int>(ings.size())) return;
    // ingCount is one-based, so before the increment it is also the index of the next vegetable:
    // at 1, ings[0] has just been put away and ings[1] is shown.
    if (ings[ingCount]) ings[ingCount]->setActive(true);
    ingCount += 1;
    // Both counters start over together: slices from 0 because slicing raises it first, knifeCheck
    // from 1 because afterSliceLaid compares it before raising it.
    slices = 0;
    knifeCheck = 1;
    praiseVoice(engine().random().intInclusive(1, 4)).play();
    feedback::playEffect(hit3);
    GameObject* board = named(cuttingboard);
    if (!board) return;
    // The knife becomes draggable only when the board is back in place, so no cut can start on a
    // moving board.
    tweens::move(*board, kBoardIn, 0.7f).ease(Ease::InOutBack).delay(0.5f).onComplete([this, knife] {
        knifeReady(*knife);
    });
}

// Task 11: the camera closes in on the stove.
void KitchenScene::CamZoomIn() {
    if (!myCamera) return;
    // Size and position change side by side over the same second; the oil bottle waits for the
    // move alone.
    tweens::orthoSize(*myCamera, kStoveSize, 1);
    tweens::move(myCamera->gameObject(), kStoveCamera, 1).onComplete([] {
        GameObject* oil = named(oilbottle);
        if (!oil) return;
        tweens::scale(*oil, {0.7f, 0.7f, 0}, 0.7f).ease(Ease::OutElastic).onComplete([oil] {
            makeDraggable<KitchenDrag>(*oil);
        });
    });
}

void KitchenScene::pourOil() { startRoutine(oilIntoThePan()); }

// The oil runs in, the fire is lit, and the plate of vegetables and the bowl come in.
Routine KitchenScene::oilIntoThePan() {
    feedback::playEffect(oilpar);
    GameObject* layer = named(oillayer);
    if (!layer) co_return;
    co_await tweens::scale(*layer, {1, 1, 0}, 1).ease(Ease::Linear).delay(0.5f);
    feedback::stopEffect(oilpar);
    // The bottle is hidden by scaling it to nothing and stays active.
    if (GameObject* oil = named(oilbottle)) oil->setLocalScale({0, 0, 0});
    // Sizzles through all the cooking steps until serveTheOmelette stops it.
    fryingsizzleSound.play();
    Log::info("show ings plate here");
    GameObject* fire = named(fireObject);
    if (!fire) co_return;
    co_await tweens::scale(*fire, {1, 1, 0}, 0.7f).ease(Ease::OutElastic).delay(0.5f);
    GameObject* plate = named(ingplate);
    if (!plate) co_return;
    co_await tweens::scale(*plate, {0.5f, 0.5f, 0}, 0.7f).ease(Ease::OutElastic);
    GameObject* bowl = named(bowlObject);
    if (!bowl) co_return;
    co_await tweens::move(*bowl, {0, 0.47f, 0}, 0.7f).ease(Ease::OutBounce);
    // The plate is released last, after the bowl has landed, because its contents are tipped into
    // that bowl.
    makeDraggable<KitchenDrag>(*plate);
}

void KitchenScene::dropIngs(GameObject& plate) {
    GameObject* mixings = named(mixingsObject);
    if (!mixings) return;
    GameObject* tipped = &plate;
    // The turn and the move share the same delay and length, so they finish together and only the
    // move carries the next step.
    tweens::rotate(*mixings, {0, 0, 0}, 1).ease(Ease::Linear).delay(0.7f);
    tweens::localMove(*mixings, {0.19f, 0.3f, 0}, 1).ease(Ease::Linear).delay(0.7f).onComplete([tipped] {
        auto* sprite = tipped->get<Sprite>();
        if (!sprite) return;
        tweens::color(*sprite, {0, 0, 0, 0}, 0.5f).onComplete([] {
            GameObject* basket = named(eggBasket);
            if (!basket) return;
            tweens::scale(*basket, {0.3f, 0.3f, 0}, 0.7f).ease(Ease::OutElastic).onComplete([] {
                feedback::randomPraise(named(bowlObject));
                enableTool(eggObject);
            });
        });
    });
}

void KitchenScene::brokeEgg(GameObject& egg) {
    // The whole egg gives way to the broken one, whose clip carries the sequence on to eggDrop.
    // The basket shrinks meanwhile and nothing waits for it.
    egg.setActive(false);
    if (eggOnBowl) {
        eggOnBowl->setActive(true);
        if (auto* clip = eggOnBowl->get<Animator>()) clip->setEnabled(true);
    }
    if (GameObject* basket = named(eggBasket)) tweens::scale(*basket, {0, 0, 0}, 0.7f).ease(Ease::OutSine);
}

// Called from the broken egg's clip when the egg has dropped into the bowl.
void KitchenScene::eggDrop() {
    GameObject* raw = named(egginbowl);
    if (!raw) return;
    tweens::scale(*raw, {0.5f, 0.5f, 0}, 0.5f).ease(Ease::OutElastic).onComplete([] {
        GameObject* beater = named(eggBeater);
        if (!beater) return;
        tweens::localMove(*beater, {0.253f, 0.877f, 0}, 1).ease(Ease::OutBounce).onComplete([] {
            // Plays for as long as the beater is in use; mixingDone stops it.
            starsSound.play();
            enableTool(eggBeater);
        });
    });
}

void KitchenScene::mixingDone(GameObject& beater) {
    starsSound.stop();
    feedback::namedPraise(feedback::nicework, named(bowlObject));
    // The bowl can be dragged only after the beater has been lifted away from it.
    tweens::localMove(beater, {beater.position().x, 5, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        enableTool(bowlObject);
    });
}

void KitchenScene::bowlPour(GameObject&) {
    feedback::playEffect(mixturepar);
    GameObject* egg = named(eggforfry);
    if (!egg) return;
    // The mixture effect runs until the egg has reached full size, about 1.5 seconds: the 0.5
    // delay and 1 second of growth.
    tweens::scale(*egg, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.5f).onComplete([this] {
        feedback::stopEffect(mixturepar);
        if (bowlCheck) bowlCheck->setActive(false);
        GameObject* spoon = named(cookingSpoon);
        if (!spoon) return;
        tweens::scale(*spoon, {0.5f, 0.5f, 0}, 0.5f).ease(Ease::OutElastic).onComplete([] { enableTool(cookingSpoon); });
    });
}

// Fades the spoon out, brings in the dish and then hands control to a tap on the pan instead of
// another drag.
void KitchenScene::OmpleteReady(GameObject& spoon) {
    feedback::namedPraise(feedback::welldone, named(panObject));
    auto* sprite = spoon.get<Sprite>();
    if (!sprite) return;
    tweens::color(*sprite, {0, 0, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([] {
        GameObject* dish = named(finaldish);
        if (!dish) return;
        tweens::scale(*dish, {0.5f, 0.5f, 1}, 0.5f).ease(Ease::OutElastic).delay(0.5f).onComplete([] {
            if (GameObject* fire = named(fireObject)) tweens::scale(*fire, {0, 0, 1}, 1);
            if (GameObject* pan = named(panObject)) {
                if (auto* button = pan->get<TapButton>()) button->setEnabled(true);
                cueTap(pan);
            }
            setAlpha(arrowOnPan, 1);
        });
    });
}

void KitchenScene::clickPan() { startRoutine(serveTheOmelette()); }

// The pan is tapped: the omelette jumps onto the plate and the bread follows.
Routine KitchenScene::serveTheOmelette() {
    GameObject* pan = named(panObject);
    if (!pan) co_return;
    // Taps are turned off before the first co_await, so a second tap cannot start the routine
    // again while the pan is rocking.
    setTappable(pan, false);
    setAlpha(arrowOnPan, 0);
    fryingsizzleSound.stop();
    setAlpha(oillayer, 0);
    co_await tweens::rotate(*pan, {0, 0, 8.27f}, 0.2f).ease(Ease::Linear);
    co_await tweens::rotate(*pan, {0, 0, 0}, 0.2f).ease(Ease::Linear);
    GameObject* egg = named(eggforfry);
    if (!egg) co_return;
    co_await tweens::localJump(*egg, {-4.99f, -0.36f, 0}, 2, 1, 1).ease(Ease::Linear);
    // The parent changes only after the jump, whose target is in the old parent's coordinates.
    // Zeroing the local position then seats the egg exactly at the dish's origin, wherever the
    // jump ended.
    egg->setParent(named(finaldish));
    egg->setLocalPosition({0, 0, 0});
    feedback::namedPraise(feedback::awesome, named(finaldish));
    GameObject* bread = named(breadslice);
    if (!bread) co_return;
    co_await tweens::move(*bread, {-1.08f, 0.58f, 0}, 1).ease(Ease::OutBounce).delay(0.3f);
    feedback::milestone();
    Log::info("end of game");
    CamZoomOut();
}

void KitchenScene::CamZoomOut() {
    if (!myCamera) return;
    tweens::orthoSize(*myCamera, kClosingSize, 1);
    // The room closes from the move's callback, so the camera is back at the centre first.
    tweens::move(myCamera->gameObject(), kRoomCamera, 1).onComplete([this] { roomClose(); });
}

}  // namespace game
