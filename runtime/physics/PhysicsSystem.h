#pragma once
#include "runtime/core/Engine.h"
#include "runtime/physics/TriggerContacts.h"

namespace tt {

// Phase::Physics: rigid bodies move, then the overlap pass reports trigger contacts.
class PhysicsSystem : public System {
public:
    void frame() override;
    void objectDestroyed(GameObject& object) override;
    TriggerContacts& contacts() { return contacts_; }

private:
    TriggerContacts contacts_;
};

}  // namespace tt
