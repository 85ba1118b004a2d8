/*
 * Tests the audio sources with a fake sound device that records what it is asked to do, and the
 * silent backend that knows clip lengths from a manifest. A source decides by itself when a clip
 * is over, from the length the backend reports and the time that has passed, so the tests step the
 * engine and compare isPlaying(), time() and the recorded voices. The listener's volume and the
 * log are static, and the fixtures reset what they use. The device has to stay attached and alive
 * as long as the engine may stop sounds on it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "runtime/audio/AudioModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

using namespace tt;

namespace {

// Records what the sources ask of the sound device.
struct FakeBackend : AudioBackend {
    struct Voice {
        std::string clip;
        float volume = 0;
        bool loop = false;
        bool live = true;
        bool paused = false;
    };
    std::map<std::string, float> lengths{{"beep", 0.5f}, {"long", 2.0f}};
    // Voices are kept after they stop. A voice's number is its index here, so it stays valid and
    // tests can look at voices that have ended.
    std::vector<Voice> voices;
    // Starts at a value no clamped volume can have, so a test can tell that a volume has arrived.
    float master = -1;

    float clipLength(const std::string& id) override {
        auto it = lengths.find(id);
        // A negative length marks an unknown clip.
        return it == lengths.end() ? -1 : it->second;
    }
    int play(const std::string& id, float volume, bool loop) override {
        voices.push_back({id, volume, loop});
        return static_cast<int>(voices.size()) - 1;
    }
    // at() throws for a number that was never handed out, so a stop or pause with a wrong voice
    // can't pass unnoticed.
    void stop(int v) override { voices.at(static_cast<std::size_t>(v)).live = false; }
    void pause(int v) override { voices.at(static_cast<std::size_t>(v)).paused = true; }
    void resume(int v) override { voices.at(static_cast<std::size_t>(v)).paused = false; }
    void setVolume(int v, float volume) override { voices.at(static_cast<std::size_t>(v)).volume = volume; }
    void setMasterVolume(float volume) override { master = volume; }
    // Counts the voices not yet stopped; a paused one still counts.
    int live() const {
        int n = 0;
        for (const Voice& v : voices) n += v.live;
        return n;
    }
};

struct AudioSourceTest : ::testing::Test {
    FakeBackend device;  // outlives the engine, whose teardown stops the sounds
    Engine e;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;

    // One test calls this again in the middle of its run, so it builds a complete new scene and
    // speaker rather than relying on a fresh fixture.
    void SetUp() override {
        AudioListener::setVolume(1);
        Log::clear();
        installAudio(e);
        AudioSystem::of(e).setBackend(&device);
        auto scene = std::make_unique<Scene>("test");
        GameObject& holder = scene->create("holder");
        speaker = &holder.createChild("speaker");
        source = &speaker->add<AudioSource>();
        source->clip = "beep";
        // Turned off before the scene becomes active, or the source would start playing by itself
        // and add a voice.
        source->playOnAwake = false;
        e.scenes().setActive(std::move(scene));
    }
    void TearDown() override { AudioListener::setVolume(1); }
    void seconds(float s) {
        // Rounds to whole frames of a sixtieth of a second: 0.4 s gives 24 steps.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) e.step(1.0f / 60);
    }
};

TEST_F(AudioSourceTest, IsPlayingUntilTheClipLengthHasPassed) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 0.02f);
    seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    source->loop = true;
    source->play();
    seconds(1.7f);
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 0.5 s, so 1.7 s are three full rounds and 0.2 s of the fourth.
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    EXPECT_TRUE(device.voices[0].loop);
}

TEST_F(AudioSourceTest, RealTimeRunsTheClipWhileTheGameIsPaused) {
    // Stops the game's time but not the clip's, which ends after its 0.5 s all the same.
    e.time().timeScale = 0;
    source->play();
    seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipUntilUnpaused) {
    source->play();
    seconds(0.3f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.voices[0].paused);
    seconds(2);
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(device.voices[0].paused);
    // The 2 s of pause don't count: the clip stands at 0.4 s after this and passes its 0.5 s with
    // the next 0.2 s.
    seconds(0.1f);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingOrPausedClip) {
    source->play();
    seconds(0.4f);
    source->play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_FALSE(device.voices[0].live);
    EXPECT_EQ(device.live(), 1);
    // Counted from the first play() this would be 0.8 s, past the end; the clip still plays
    // because the restart set its time back to 0.
    seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    // A paused clip starts again from the beginning; only unPause() carries on where it stopped.
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveIsPlayingAlone) {
    source->playOneShot("long", 0.5f);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->playOneShot("long");
    EXPECT_EQ(device.live(), 3);
    EXPECT_FLOAT_EQ(device.voices[0].volume, 0.5f);
    // Past the 0.5 s of "beep" but well within the 2 s of "long".
    seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());  // the main clip is over, the one-shots are not
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    // The voices in order are a one-shot, the main clip, a second one-shot and the main clip
    // again. stop() ends the one-shots along with the main clip.
    for (int v : {0, 2, 3}) EXPECT_FALSE(device.voices[v].live) << v;  // voice 1 ended on its own
}

TEST_F(AudioSourceTest, UnknownClipWarnsOnceAndPlaysAsSilence) {
    // With no device attached the source must still cope, and the second play() below must not
    // repeat the warning.
    AudioSystem::of(e).setBackend(nullptr);
    source->clip = "kitchen/nothing";
    source->play();
    source->play();
    e.step(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
    int warnings = 0;
    for (const LogLine& l : Log::lines())
        warnings += l.level == LogLevel::Warning && l.text.find("\"kitchen/nothing\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, EmptyClipPlaysNothing) {
    source->clip = "";
    source->play();
    source->playOneShot("");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.voices.empty());
}

TEST_F(AudioSourceTest, MasterVolumeGoesToTheBackendClamped) {
    AudioListener::setVolume(0);
    EXPECT_EQ(device.master, 0);
    AudioListener::setVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(device.master, 1);
    AudioListener::setVolume(0.25f);
    FakeBackend other;
    AudioSystem::of(e).setBackend(&other);
    // A backend attached later is told the current volume at once, without waiting for the next
    // change.
    EXPECT_EQ(other.master, 0.25f);
    // The other backend is a local that goes before the engine does, so the engine must not be
    // left pointing to it.
    AudioSystem::of(e).setBackend(&device);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    source->setVolume(0.3f);
    source->play();
    EXPECT_FLOAT_EQ(device.voices[0].volume, 0.3f);
    // Writing the field directly, without setVolume(), reaches the voice with the next step.
    source->volume = 0.8f;
    e.step(1.0f / 60);
    EXPECT_FLOAT_EQ(device.voices[0].volume, 0.8f);
    source->mute = true;
    e.step(1.0f / 60);
    EXPECT_EQ(device.voices[0].volume, 0);
}

TEST_F(AudioSourceTest, SoundStopsWhenItsObjectOrComponentGoes) {
    const std::vector<std::pair<const char*, std::function<void(AudioSourceTest&)>>> ways = {
        {"object deactivated", [](AudioSourceTest& t) { t.speaker->setActive(false); }},
        {"parent deactivated", [](AudioSourceTest& t) { t.speaker->parent()->setActive(false); }},
        {"component disabled", [](AudioSourceTest& t) { t.source->setEnabled(false); }},
        {"component removed", [](AudioSourceTest& t) { t.speaker->remove(*t.source); }},
        {"object destroyed", [](AudioSourceTest& t) { t.speaker->destroy(); }},
        {"scene replaced", [](AudioSourceTest& t) { t.e.scenes().setActive(std::make_unique<Scene>("next")); }},
    };
    for (auto& [what, fn] : ways) {
        SCOPED_TRACE(what);
        // Leaving the old scene stops what still sounds in it. This has to come before the list is
        // cleared, since stopping a voice looks it up by its index.
        e.scenes().setActive(std::make_unique<Scene>("between"));
        device.voices.clear();
        // Some of the ways destroy the speaker or its source, so each round needs new ones.
        SetUp();
        source->loop = true;
        source->play();
        source->playOneShot("long");
        fn(*this);
        e.step(1.0f / 60);
        // Both the looping clip and the one-shot must have ended; neither would have run out after
        // a single frame.
        EXPECT_EQ(device.live(), 0);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceBecomesActive) {
    GameObject& o = e.scenes().active()->create("music");
    // Inactive first, so that the clip can be set before the source awakes and starts to play.
    o.setActive(false);
    auto& music = o.add<AudioSource>();
    music.clip = "long";
    EXPECT_FALSE(music.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    // Two voices were started, but the first ended when the object was deactivated, so they don't
    // pile up.
    EXPECT_EQ(device.live(), 1);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceIsAWarning) {
    speaker->setActive(false);
    source->play();
    EXPECT_TRUE(device.voices.empty());
    // The warning gives the object's path, so the silent source can be found in the scene.
    EXPECT_TRUE(Log::contains("holder/speaker"));
}

struct HeadlessAudioTest : ::testing::Test {
    // One folder per test: CTest runs the tests of this suite side by side.
    std::filesystem::path root = std::filesystem::path(TT_BINARY_DIR) /
                                 ("headless_audio_test_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        Log::clear();
        std::filesystem::create_directories(root / "sounds");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void manifest(const std::string& text) { std::ofstream(root / "sounds" / "manifest.json") << text; }
};

TEST_F(HeadlessAudioTest, KnowsClipLengthsFromTheManifest) {
    manifest(R"({"common/v1": {"file": "sounds/common/v1.ogg", "length": 0.93},
                 "common/bad": {"file": "sounds/common/bad.ogg"}})");
    HeadlessAudio audio;
    audio.load(root.string());
    EXPECT_FLOAT_EQ(audio.clipLength("common/v1"), 0.93f);
    EXPECT_GE(audio.play("common/v1", 1, false), 0);
    EXPECT_TRUE(Log::contains("\"common/bad\""));
    // An entry without a length is reported by name and then treated as unknown: its length is
    // negative and play() gives -1 instead of a voice.
    EXPECT_LT(audio.clipLength("common/bad"), 0);
    EXPECT_EQ(audio.play("common/bad", 1, false), -1);
}

TEST_F(HeadlessAudioTest, MissingOrBrokenManifestIsOneWarningNamingIt) {
    for (const char* text : {"", "{not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        Log::clear();
        // Takes away the file of the round before, so the empty text stands for no manifest at
        // all. The others are broken JSON and valid JSON that is not an object.
        std::filesystem::remove(root / "sounds" / "manifest.json");
        if (*text) manifest(text);
        HeadlessAudio audio;
        audio.load(root.string());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines()[0].text.find("sounds/manifest.json"), std::string::npos);
    }
}

}  // namespace
