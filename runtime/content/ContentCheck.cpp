/*
 * Gathers the problems of a whole content tree into one list: first the index's own, then those of
 * building and checking each scene, then the expected names that are absent. Every step appends to
 * that list, and only the end logs it, so one bad scene does not stop the others from being
 * checked.
 */
#include "runtime/content/ContentCheck.h"

#include "runtime/content/ContentIndex.h"
#include "runtime/content/NameCheck.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

namespace tt {

int checkContent(const std::vector<std::filesystem::path>& roots, const ComponentRegistry& registry,
                 const ContentExpectations& expected) {
    Engine throwaway;  // components may reach for the engine while they are made and freed
    ContentIndex index(roots);
    std::vector<std::string> problems = index.problems();
    std::vector<std::string> names = index.sceneNames();
    NameCheck lookups(registry);
    for (const std::string& name : names) {
        // The skip also keeps the code below valid: index.scene(name) is nullptr for a name that
        // several files claim.
        if (index.sceneProblem(name)) continue;  // already listed by the index
        SceneLoad load = loadScene(index, registry, name);
        problems.insert(problems.end(), load.problems.begin(), load.problems.end());
        if (load.scene) lookups.scene(*load.scene, index.scene(name)->label, problems);
        if (load.scene && expected.eachScene) expected.eachScene(*load.scene, index.scene(name)->label, problems);
    }
    for (const std::string& name : expected.scenes) {
        // True for duplicated names too, so those are not reported a second time here.
        if (index.hasScene(name)) continue;
        if (const ContentFile* other = index.notAScene(name))
            problems.push_back(other->label + ": expected a scene (an object with \"objects\"), got other JSON");
        else
            problems.push_back("scene \"" + name + "\" is asked for, but no scene file has that name");
    }
    // Has to follow the loop: a name that may sit in any scene is missing only once all of them
    // have been seen.
    lookups.finish(problems);
    for (const std::string& problem : problems) Log::error(problem);
    Log::info("content check: " + std::to_string(names.size()) + " scenes, " + std::to_string(problems.size()) +
              " problems");
    return static_cast<int>(problems.size());
}

}  // namespace tt
