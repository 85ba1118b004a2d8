/*
 * Resolves clip ids to files through the sound manifest, read once at construction, and hands
 * playback to the page's JavaScript audio object. Voice numbers come from the page's `play` and go
 * back to it as they are; no table of voices is kept here.
 */
#include "runtime/platform/web/WebAudio.h"

#include <algorithm>

#include <emscripten.h>

#include "runtime/core/Log.h"

namespace tt {
namespace {

// UTF8ToString copies the name into a JavaScript string, so `file` need only live for the call.
EM_JS(int, webPlay, (const char* file, float volume, int loop), {
    return TidyWeb.page.audio.play(UTF8ToString(file), volume, loop !== 0);
});
EM_JS(void, webStop, (int voice), { TidyWeb.page.audio.stop(voice); });
EM_JS(void, webPause, (int voice), { TidyWeb.page.audio.pause(voice); });
EM_JS(void, webResume, (int voice), { TidyWeb.page.audio.resume(voice); });
EM_JS(void, webSetVolume, (int voice, float volume), { TidyWeb.page.audio.setVolume(voice, volume); });
EM_JS(void, webSetMasterVolume, (float volume), { TidyWeb.page.audio.setMasterVolume(volume); });

// Volumes outside the range are pinned: 1.4 becomes 1, -0.2 becomes 0.
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

WebAudio::WebAudio(const std::string& assetRoot) : clips_(readSoundManifest(assetRoot)) {}

std::vector<std::string> WebAudio::files() const {
    // Several ids may share a file; the set drops repeats and sorts the names.
    std::set<std::string> files;
    for (const auto& [id, c] : clips_) files.insert(c.file);
    return {files.begin(), files.end()};
}

const SoundClipEntry* WebAudio::clip(const std::string& clipId) {
    auto it = clips_.find(clipId);
    if (it != clips_.end()) return &it->second;
    // `insert` reports true only for a new id, so repeated requests log once.
    if (warned_.insert(clipId).second) Log::warning("sound \"" + clipId + "\" is not in the sound manifest");
    return nullptr;
}

float WebAudio::clipLength(const std::string& clipId) {
    const SoundClipEntry* c = clip(clipId);
    return c ? c->length : -1;
}

int WebAudio::play(const std::string& clipId, float volume, bool loop) {
    const SoundClipEntry* c = clip(clipId);
    // An unknown id answers -1 without reaching the page.
    return c ? webPlay(c->file.c_str(), unit(volume), loop ? 1 : 0) : -1;
}

void WebAudio::stop(int voice) { webStop(voice); }
void WebAudio::pause(int voice) { webPause(voice); }
void WebAudio::resume(int voice) { webResume(voice); }
void WebAudio::setVolume(int voice, float volume) { webSetVolume(voice, unit(volume)); }
void WebAudio::setMasterVolume(float volume) { webSetMasterVolume(unit(volume)); }

}  // namespace tt
