/*
 * Times the engine without any drawing: one step of a busy scene, and building a large scene from
 * a JSON file. The first benchmark creates its objects in code and sets tweens running on some of
 * them; the second writes a file to the temporary folder and has SceneFileSource build it
 * repeatedly. Both install the runtime into a fresh Engine before they use it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "runtime/Runtime.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace {

using namespace tt;

// A behaviour that does a little work every frame, as room polls do.
struct Poll : Behaviour {
    int seen = 0;
    void update() override { seen += gameObject().childCount(); }
};

// 1,000 objects: 300 with running tweens, 200 with colliders (20 of them triggers), every one a sprite.
std::unique_ptr<Scene> syntheticScene() {
    ImageLibrary::instance().add("bench/item", {"", {0.5f, 0.5f}, {0.5f, 0.5f}, false});
    auto scene = std::make_unique<Scene>("Bench");
    GameObject& cam = scene->create("Main Camera");
    cam.tag = "MainCamera";
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>();
    // Starts at 1 because the camera is the first of the 1,000 objects. That leaves 999 items, of
    // which exactly 199 get colliders, 19 of them triggers, and 99 get a Poll.
    for (int i = 1; i < 1000; ++i) {
        GameObject& o = scene->create("item" + std::to_string(i));
        // A grid of 40 columns, 0.4 apart, using integer division for the row: item 85 is column
        // 5, row 2, at (-6, -4.2).
        o.setLocalPosition({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.4f - 5, 0});
        auto& s = o.add<Sprite>();
        s.image = "bench/item";
        s.sortingOrder = i % 7;
        if (i % 5 == 0) o.add<BoxCollider>().isTrigger = (i % 50 == 0);
        if (i % 10 == 0) o.add<Poll>();
    }
    return scene;
}

// Needs an active scene. The first 300 items alternate between moving and scaling, 150 of each,
// and both kinds loop so that a long timing run still has tweens to advance.
void startTweens(Engine& e) {
    int n = 0;
    e.scenes().active()->forEach([&](GameObject& o) {
        if (n >= 300 || o.name == "Main Camera") return;
        if (n % 2 == 0)
            tweens::move(o, o.position() + Vec3{1, 0, 0}, 2).loops(-1, LoopType::Yoyo);
        else
            NamedTweens::scaleTo(o, {.x = 1.1f, .y = 1.1f, .time = 0.5f, .loopType = NamedTweens::LoopType::PingPong});
        ++n;
    });
}

void BM_FrameOfSyntheticScene(benchmark::State& state) {
    Engine e;
    installRuntime(e);
    e.scenes().setActive(syntheticScene());
    startTweens(e);
    // An untimed first step keeps one-off first-frame work out of the measurement.
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
}
BENCHMARK(BM_FrameOfSyntheticScene)->Unit(benchmark::kMicrosecond);

// Returns the folder to use as a content root; the file name Big.json matches the scene name given
// to build(). The folder name is fixed, so a later run overwrites the file.
std::filesystem::path writeSceneFile() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tidytime-bench-content";
    fs::create_directories(dir);
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        nlohmann::json o = {{"name", "item" + std::to_string(i)},
                            {"position", {i % 40 * 0.4, i / 40 * 0.4}},
                            {"sprite", {{"image", "bench/item"}, {"order", i % 7}}}};
        // The outer braces make a one-element array and the inner ones the object in it. 200 items
        // get a collider and 334 a child, so the file describes 1,334 objects.
        if (i % 5 == 0) o["components"] = {{{"type", "BoxCollider"}, {"size", {0.5, 0.5}}}};
        if (i % 3 == 0) o["children"] = {{{"name", "child" + std::to_string(i)}, {"position", {0.1, 0.1}}}};
        objects.push_back(o);
    }
    std::ofstream(dir / "Big.json") << nlohmann::json{{"scene", "Big"}, {"objects", objects}}.dump();
    return dir;
}

void BM_LoadThousandObjectSceneFile(benchmark::State& state) {
    // The file names BoxCollider, so the runtime types must be registered before the scene is
    // built.
    registerRuntimeTypes(ComponentRegistry::instance());
    auto dir = writeSceneFile();
    Engine e;
    installRuntime(e);
    SceneFileSource source({dir});
    for (auto _ : state) {
        auto scene = source.build("Big");
        benchmark::DoNotOptimize(scene.get());
        e.step(1.0f / 60);  // frees what the throwaway scene buried
    }
}
BENCHMARK(BM_LoadThousandObjectSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
