#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/GameObject.h"

namespace tt {

class Collider;

// The trigger contacts between colliders: a pair touches while both are in the world, their XY boxes
// overlap, at least one is a trigger and they sit on different objects.
// Enter and exit go to the enabled behaviours of both objects, first side first.
class TriggerContacts {
public:
    // One overlap pass: contacts that stopped end (onTriggerExit), new ones begin (onTriggerEnter).
    void update();
    // The collider was switched off: its contacts end with onTriggerExit.
    void end(const Collider& collider);
    // The collider or its object is going away: its contacts are dropped without callbacks.
    void forget(const Collider& collider);
    void forgetObject(const GameObject& object);
    bool touching(const Collider& a, const Collider& b) const;
    std::size_t size() const { return contacts_.size(); }

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t serial = 0;
        // Whether each side's enter has been sent; a side never told of the start is not told of the end.
        bool aTold = false;
        bool bTold = false;
    };
    static Key keyOf(const Collider* a, const Collider* b);
    void begin(Collider& a, Collider& b);
    void finish(std::vector<Contact> ended);
    void dropIf(const std::function<bool(const Contact&)>& match, bool tellExit);

    std::unordered_map<Key, Contact, KeyHash> contacts_;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace tt
