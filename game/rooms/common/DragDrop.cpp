/*
 * Moves the held item in update, not in the drag events: those only refresh its distance from the
 * camera, and update places it that far along the pointer's ray.
 */
#include "game/rooms/common/DragDrop.h"

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"

namespace game {

using namespace tt;

// Taken once, so moving the item later does not change where a release puts it.
void DragDrop::start() { pos = gameObject().position(); }

void DragDrop::onPointerDown() {
    Log::info("DragDrop onPointerDown");
    dragging = true;
}

void DragDrop::onPointerDrag() {
    Log::info("DragDrop onPointerDrag");
    if (Camera* camera = Camera::main()) distance = Vec3::distance(gameObject().position(), camera->gameObject().position());
}

void DragDrop::onPointerUp() {
    Log::info("DragDrop onPointerUp");
    dragging = false;
    gameObject().setPosition(pos);
}

void DragDrop::update() {
    Camera* camera = Camera::main();
    if (!dragging || !camera) return;
    Ray ray = Physics::screenRay(*camera, Input::get().mousePosition());
    gameObject().setPosition(ray.origin + ray.direction * distance);
}

}  // namespace game
