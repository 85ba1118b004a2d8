#pragma once
#include <string>

#include "game/rooms/bedroom/BedroomDrag.h"
#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "tests/game/RoomTestWorld.h"

// A hand-made bedroom.
struct BedroomWorld : RoomTestWorld<game::BedroomScene> {
    tt::GameObject& tool(const std::string& name, tt::Vec3 at, const std::string& image = "test/small") {
        tt::GameObject& o = sprite(name, at, image);
        o.add<game::BedroomDrag>();
        return o;
    }
    // A stain, web or crack with its arrow (hidden) as first child, and a tool aimed at it.
    tt::GameObject& targetWithArrow(const std::string& name, tt::Vec3 at) {
        tt::GameObject& t = sprite(name, at);
        setAlpha(sprite("arrow", {at.x, at.y + 0.6f, 0}, "test/small", &t), 0);
        return t;
    }
    tt::GameObject& aimedTool(const std::string& name, tt::Vec3 at, tt::GameObject& target) {
        tt::GameObject& o = tool(name, at);
        o.add<game::Tool>().target = &target;
        return o;
    }
    // A bedroom item as the scene gives it: drag behaviour, collider and pulse all disabled.
    tt::GameObject& sleepingItem(const std::string& name, tt::Vec3 at) {
        tt::GameObject& o = sprite(name, at, "test/small");
        o.tag = "BedroomItems";
        o.add<tt::BoxCollider>().setEnabled(false);
        o.add<game::BedroomDrag>().setEnabled(false);
        o.add<game::ScaleBtnEffect>().setEnabled(false);
        return o;
    }
};
