/*
 * Runs the germs of the toilet close-up from wandering to being caught. A germ strings together
 * random straight legs until the collider named "col" touches it; the hit removes its wandering
 * behaviour, kills its tween and turns gravity on. It then falls into the catcher, which turns
 * gravity off again and reparents it. The presence of germsMovement is the shared mark of a germ
 * not yet hit: the tween callback and the cleaner's aiming both test for it.
 */
#include "game/rooms/bathroom/Germs.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object toiletcleaner{germsCol::names, "toiletcleaner"};
const Object sprayReach{germsCol::names, "col"};
const Tag germs{germsCol::names, "germs"};
const Sound sprayHit{germsCol::names, "spray"};
const Object allGerms{destObj::names, "allGerms"};

constexpr float kLeftmost = -2.87f, kRightmost = 3;
constexpr float kLowest = -3, kHighest = 2.34f;
constexpr float kSpeed = 2;  // units per second

ParticleEffect* spray() {
    GameObject* nozzle = childOf(named(toiletcleaner), 1);
    return nozzle ? nozzle->get<ParticleEffect>() : nullptr;
}
}  // namespace

void germsMovement::start() { LoopMovement(); }

void germsMovement::LoopMovement() {
    GameObject& germ = gameObject();
    randomMoveX = engine().random().floatInclusive(kLeftmost, kRightmost);
    randomMoveY = engine().random().floatInclusive(kLowest, kHighest);
    if (auto* clip = germ.get<Animator>()) clip->setEnabled(true);
    GameObject* self = &germ;
    germsMovement* me = this;
    // With speedBased, kSpeed is a speed and not a duration, so long and short legs look equally
    // fast: a leg of 4 units takes 2 seconds.
    tweens::localMove(germ, {randomMoveX, randomMoveY, 0}, kSpeed)
        .speedBased()
        .ease(Ease::Linear)
        .linkTo(germ)
        .onComplete([self, me] {
            // A germ that was hit has lost this behaviour: no further leg.
            if (self->get<germsMovement>() == me) me->LoopMovement();
        });
}

// When no germ wanders any more, the loop ends without a call and the cleaner keeps its last
// target.
void aimAtAWanderingGerm(GameObject& cleaner) {
    GameObject* aimed = targetOf(cleaner);
    if (aimed && aimed->get<germsMovement>()) return;
    for (GameObject* germ : germs.findAll())
        if (germ->get<germsMovement>()) {
            aimAt(cleaner, germ);
            return;
        }
}

void germsCol::onTriggerEnter(Collider& other) {
    GameObject& germ = gameObject();
    if (other.gameObject().name != sprayReach.name() || !germs.on(germ)) return;
    if (auto* effect = spray()) effect->play();
    // The behaviour must go before the cleaner is re-aimed, or the search could settle on the germ
    // just hit.
    if (auto* wander = germ.get<germsMovement>()) germ.remove(*wander);
    if (GameObject* cleaner = other.gameObject().parent()) aimAtAWanderingGerm(*cleaner);
    // The leg under way would hold the germ in the air while its fall speed builds up.
    tweens::kill(germ);
    if (auto* clip = germ.get<Animator>()) clip->setEnabled(false);
    if (auto* body = germ.get<Rigidbody>()) body->useGravity = true;
    sprayHit.play();
    feedback::step(germ);
}

void germsCol::onTriggerExit(Collider&) {
    if (auto* effect = spray()) effect->stop();
}

void destObj::onTriggerEnter(Collider& other) {
    GameObject& caught = other.gameObject();
    auto* body = caught.get<Rigidbody>();
    if (!body) return;
    body->useGravity = false;
    caught.setParent(named(allGerms));
}

}  // namespace game
