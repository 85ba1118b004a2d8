/*
 * Checks the sound backend without sound hardware, on SDL's dummy audio driver and on a driver
 * name that cannot open. Each test gets a folder with a generated tone and a manifest, sets the
 * driver in the environment and only then builds SdlAudio on that folder. Answers come from the
 * backend, SDL_mixer's channels and the log. The driver variable and the log are shared by the
 * whole process.
 */
#include <cstdlib>
#include <fstream>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "runtime/audio/AudioModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/sdl/SdlAudio.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

// A quiet 16-bit mono tone, as the mixer would get from the sound build.
void writeWav(const std::string& path, float seconds) {
    const int rate = 22050, samples = int(seconds * rate);
    const auto u32 = [](std::ofstream& o, Uint32 v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](std::ofstream& o, Uint16 v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: half a second is 11025 samples or 22050
    // bytes, so 22086 is written. The numbers go out in the machine's byte order, which suits WAV
    // on a little-endian machine.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    // A square wave that flips every 50 samples, so it repeats at 22050 / 100 = 220.5 Hz.
    for (int i = 0; i < samples; ++i) u16(o, Uint16(Sint16((i / 50) % 2 ? 2000 : -2000)));
}

struct SdlAudioTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        std::filesystem::create_directories(dir.file("sounds/t"));
        writeWav(dir.file("sounds/t/beep.wav"), 0.5f);
        // t/gone is listed but its file is not written, which makes it the broken clip; t/unknown
        // is not listed at all.
        dir.write("sounds/manifest.json", R"({
            "t/beep": {"file": "sounds/t/beep.wav", "length": 0.5},
            "t/gone": {"file": "sounds/t/gone.ogg", "length": 1.25}
        })");
        Log::clear();
    }
    // The environment outlives a test, so the driver name that cannot open is replaced here.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioTest, WithoutADeviceSourcesStillPlayForTheClipsLength) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(dir.path());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(Log::contains("no sound device"));
    EXPECT_FLOAT_EQ(audio.clipLength("t/beep"), 0.5f);

    Engine e;
    e.scenes().setActive(std::make_unique<Scene>("test"));
    installAudio(e);
    AudioSystem::of(e).setBackend(&audio);
    auto& source = e.scenes().active()->create("speaker").add<AudioSource>();
    source.playOnAwake = false;
    source.clip = "t/beep";
    source.play();
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 24; ++i) e.step(1 / 60.f);  // 0.4 s
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 12; ++i) e.step(1 / 60.f);  // 0.6 s
    EXPECT_FALSE(source.isPlaying());
    // The backend is a local, so its address is taken back before the test ends.
    AudioSystem::of(e).setBackend(nullptr);
}

TEST_F(SdlAudioTest, VoicesPlayPauseAndStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_FLOAT_EQ(audio.clipLength("t/beep"), 0.5f);
    const int first = audio.play("t/beep", 1, true);
    const int second = audio.play("t/beep", 0.5f, true);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Playing(-1), 2);

    // A paused voice is held and silent, whenever the mixer opened; it comes back at its volume.
    audio.setVolume(first, 0.75f);
    audio.pause(first);
    EXPECT_TRUE(audio.isPaused(first));
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_FALSE(audio.isPaused(second));
    // The remainder by kChannels is the voice's mixer channel, so the mixer can be asked directly;
    // a volume of -1 only reads.
    const int firstChannel = first % SdlAudio::kChannels;
    EXPECT_EQ(Mix_Volume(firstChannel, -1), 0);
    // A volume set during a pause is kept for later: the channel stays at 0 until resume brings it
    // to 0.5 * 128 = 64.
    audio.setVolume(first, 0.5f);
    EXPECT_EQ(Mix_Volume(firstChannel, -1), 0);
    audio.resume(first);
    EXPECT_FALSE(audio.isPaused(first));
    EXPECT_EQ(Mix_Volume(firstChannel, -1), MIX_MAX_VOLUME / 2);
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_EQ(Mix_Playing(-1), 1);

    // A finished voice's handle must not reach the sound that took over its channel.
    const int third = audio.play("t/beep", 1, true);
    ASSERT_GE(third, 0);
    EXPECT_NE(third, first);
    // Were the old handle reduced to its channel alone, these calls could stop or silence the
    // third voice.
    audio.stop(first);
    audio.pause(first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_FALSE(audio.isPaused(third));
    EXPECT_EQ(Mix_Volume(third % SdlAudio::kChannels, -1), MIX_MAX_VOLUME);
    audio.setMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioTest, BrokenOrUnknownClipsWarnOnceAndPlayNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.hasDevice());
    // The manifest's 1.25 s does not count once the file fails to load.
    EXPECT_LT(audio.clipLength("t/gone"), 0);
    EXPECT_EQ(audio.play("t/gone", 1, false), -1);
    EXPECT_EQ(audio.play("t/unknown", 1, false), -1);
    EXPECT_LT(audio.clipLength("t/unknown"), 0);
    const auto& lines = Log::lines();
    const auto count = [&](const std::string& what) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const LogLine& l) { return l.text.find(what) != std::string::npos; });
    };
    // Both play and clipLength asked for each clip, in opposite orders, yet one line is left.
    EXPECT_EQ(count("sounds/t/gone.ogg"), 1);
    EXPECT_EQ(count("t/unknown"), 1);
}

}  // namespace
