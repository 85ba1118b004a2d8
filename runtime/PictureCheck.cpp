/*
 * Walks the objects of a scene and looks up each picture id of their sprites and UI images in the
 * image library, reporting the unknown ones with file and object path.
 */
#include "runtime/PictureCheck.h"

#include "runtime/core/Scene.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/UIImage.h"

namespace tt {

void checkPictures(const Scene& scene, const std::string& file, std::vector<std::string>& problems) {
    ImageLibrary& library = ImageLibrary::instance();
    auto need = [&](const GameObject& o, const std::string& id) {
        // An empty id means no picture was chosen and is not a problem.
        if (!id.empty() && !library.has(id))
            problems.push_back(file + ": " + o.path() + ": no picture \"" + id + "\" in the art manifest");
    };
    scene.forEach([&](GameObject& o) {
        for (const Sprite* s : o.getAll<Sprite>()) {
            need(o, s->image);
            for (const std::string& frame : s->frames) need(o, frame);
        }
        for (const UIImage* i : o.getAll<UIImage>()) need(o, i->image);
    });
}

}  // namespace tt
