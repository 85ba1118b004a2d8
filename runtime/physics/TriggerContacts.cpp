/*
 * Tracks which collider pairs touch and tells the behaviours on both objects when that starts and
 * stops. Each update collects the live colliders, finds overlapping pairs with a sweep along x,
 * ends the contacts that are gone and then begins the new ones. Callbacks can change colliders and
 * contacts meanwhile, so ended contacts leave the map before their exits are sent, and begin looks
 * its contact up again between calls.
 */
#include "runtime/physics/TriggerContacts.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"

namespace tt {
namespace {

// The box is taken once per pass, so all pairs are judged on the same positions even if a callback
// moves something later.
struct LiveCollider {
    Collider* collider;
    Bounds bounds;
};

bool canTouch(const Collider& a, const Collider& b) {
    return (a.isTrigger || b.isTrigger) && &a.gameObject() != &b.gameObject();
}

// Pairs of live colliders whose XY boxes overlap, as (lower, higher) indices, sorted.
std::vector<std::pair<std::size_t, std::size_t>> overlappingPairs(const std::vector<LiveCollider>& live) {
    std::vector<std::size_t> byLeft(live.size());
    for (std::size_t i = 0; i < live.size(); ++i) byLeft[i] = i;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](std::size_t l, std::size_t r) { return live[l].bounds.min.x < live[r].bounds.min.x; });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::size_t> open;
    // Boxes arrive by left edge, and open holds those that still reach the current one. A box
    // dropped here cannot meet a later one, whose left edge is at least as far right. With x
    // ranges 0..2, 1..3 and 2.5..4, the first is dropped at 2.5 and only the second is compared
    // with the third.
    for (std::size_t k : byLeft) {
        const Bounds& kb = live[k].bounds;
        std::erase_if(open, [&](std::size_t m) { return live[m].bounds.max.x < kb.min.x; });
        for (std::size_t m : open)
            if (kb.overlapsXY(live[m].bounds) && canTouch(*live[k].collider, *live[m].collider))
                pairs.emplace_back(std::min(k, m), std::max(k, m));
        open.push_back(k);
    }
    // Back to roster order, so the order of callbacks does not depend on where the objects stand.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

std::vector<Behaviour*> listeners(const Collider& c) { return c.gameObject().getAll<Behaviour>(); }

// An enabled collider on an active object can only be out of the world because it waits to be
// destroyed.
bool awaitsDestroy(const Collider& c) { return c.isActiveAndEnabled() && !c.inWorld(); }

// Asked just before each call, since an earlier callback may have disabled or destroyed the
// listener.
bool listening(const Behaviour* b) { return !b->isDestroyed() && b->isActiveAndEnabled(); }

}  // namespace

// Ordering by address gives (a, b) and (b, a) the same entry. Which side is told first comes from
// the Contact, not from the key.
TriggerContacts::Key TriggerContacts::keyOf(const Collider* a, const Collider* b) {
    return a < b ? Key{a, b} : Key{b, a};
}

void TriggerContacts::update() {
    std::vector<LiveCollider> live;
    for (Collider* c : engine().roster<Collider>().items)
        if (c->inWorld()) live.push_back({c, c->worldBounds()});
    const auto pairs = overlappingPairs(live);
    std::unordered_set<Key, KeyHash> current;
    for (auto [i, j] : pairs) current.insert(keyOf(live[i].collider, live[j].collider));

    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        const Contact& c = it->second;
        // A side waiting to be destroyed keeps its contacts until it goes; they end silently then.
        if (awaitsDestroy(*c.a) || awaitsDestroy(*c.b) || current.count(it->first)) {
            ++it;
            continue;
        }
        // Only collected here: an exit callback that changed the map would invalidate the
        // iterator.
        ended.push_back(c);
        it = contacts_.erase(it);
    }
    finish(std::move(ended));

    for (auto [i, j] : pairs) {
        Collider* a = live[i].collider;
        Collider* b = live[j].collider;
        // Callbacks earlier in this pass may have switched a collider off or changed isTrigger, so
        // those conditions are tested again; the overlap itself is still the one measured at the
        // start.
        if (!contacts_.count(keyOf(a, b)) && a->inWorld() && b->inWorld() && canTouch(*a, *b)) begin(*a, *b);
    }
}

void TriggerContacts::begin(Collider& a, Collider& b) {
    const Key key = keyOf(&a, &b);
    // Stored before the first callback, so touching() is already true inside onTriggerEnter and
    // end() can find the contact.
    contacts_[key] = {&a, &b, nextSerial_++};
    for (bool sideA : {true, false}) {
        auto it = contacts_.find(key);
        if (it == contacts_.end()) return;  // a callback ended the contact
        (sideA ? it->second.aTold : it->second.bTold) = true;
        Collider& other = sideA ? b : a;
        for (Behaviour* listener : listeners(sideA ? a : b)) {
            if (!contacts_.count(key)) return;
            if (listening(listener)) listener->onTriggerEnter(other);
        }
    }
}

void TriggerContacts::finish(std::vector<Contact> ended) {
    // The map has no order of its own; the serial makes exits follow the order in which the
    // contacts began.
    std::sort(ended.begin(), ended.end(), [](const Contact& l, const Contact& r) { return l.serial < r.serial; });
    for (const Contact& c : ended) {
        if (c.aTold)
            for (Behaviour* listener : listeners(*c.a))
                if (listening(listener)) listener->onTriggerExit(*c.b);
        if (c.bTold)
            for (Behaviour* listener : listeners(*c.b))
                if (listening(listener)) listener->onTriggerExit(*c.a);
    }
}

void TriggerContacts::dropIf(const std::function<bool(const Contact&)>& match, bool tellExit) {
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (!match(it->second)) {
            ++it;
            continue;
        }
        ended.push_back(it->second);
        it = contacts_.erase(it);
    }
    if (tellExit) finish(std::move(ended));
}

void TriggerContacts::end(const Collider& collider) {
    dropIf([&](const Contact& c) { return c.a == &collider || c.b == &collider; }, true);
}

void TriggerContacts::forget(const Collider& collider) {
    dropIf([&](const Contact& c) { return c.a == &collider || c.b == &collider; }, false);
}

// Reads the object through the stored colliders, so it must run while both sides of every contact
// still exist.
void TriggerContacts::forgetObject(const GameObject& object) {
    dropIf([&](const Contact& c) { return &c.a->gameObject() == &object || &c.b->gameObject() == &object; }, false);
}

bool TriggerContacts::touching(const Collider& a, const Collider& b) const { return contacts_.count(keyOf(&a, &b)) != 0; }

}  // namespace tt
