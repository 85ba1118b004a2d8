/*
 * Ties names of sounds to the AudioSource on the scene object of that name. Playing looks the
 * source up anew on each call and does nothing when there is none, while the check methods go
 * through a scene and list what is missing.
 */
#include "runtime/audio/SoundNames.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Scene.h"

namespace tt {
namespace {
void checkSound(const Scene& scene, const std::string& name, std::vector<std::string>& missing) {
    bool object = false, source = false;
    scene.forEach([&](GameObject& o) {
        // Several objects may share the name; one of them with an AudioSource is enough.
        if (o.name != name) return;
        object = true;
        source = source || o.get<AudioSource>() != nullptr;
    });
    if (!object)
        missing.push_back("no sound object \"" + name + "\"");
    else if (!source)
        missing.push_back("no AudioSource on \"" + name + "\"");
}
}  // namespace

AudioSource* SoundName::source() const {
    GameObject* holder = find();
    if (!holder) return nullptr;
    AudioSource* s = holder->get<AudioSource>();
    if (!s) owner_->miss(name_, "no AudioSource on the object");
    return s;
}

void SoundName::play() const {
    if (AudioSource* s = source()) s->play();
}

void SoundName::stop() const {
    if (AudioSource* s = source()) s->stop();
}

bool SoundName::isPlaying() const {
    AudioSource* s = source();
    return s && s->isPlaying();
}

Sound::Sound(Names& owner, std::string name) : DeclaredName(owner, Scope::ThisScene), SoundName(owner, std::move(name)) {}

void Sound::check(const Scene& scene, std::vector<std::string>& missing) const { checkSound(scene, name_, missing); }

void SoundSeries::check(const Scene& scene, std::vector<std::string>& missing) const {
    // Both ends count: stem "v" from 1 to 3 checks "v1", "v2" and "v3".
    for (int n = first_; n <= last_; ++n) checkSound(scene, stem_ + std::to_string(n), missing);
}

}  // namespace tt
