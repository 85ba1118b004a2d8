#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

// Moves its object by its velocity each frame, pulled down by gravity when asked.
// A kinematic body keeps its velocity but is not moved by it, nor by gravity.
class Rigidbody : public Component {
public:
    static constexpr float kGravity = -9.81f;  // world units per second squared, along y

    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity;

    // One step of dt scaled seconds (gravity first, then the move).
    void step(float dt);

protected:
    void attach() override;
    void detach() override;
};

}  // namespace tt
