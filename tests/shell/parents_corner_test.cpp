/*
 * Drives the parents' corner inside the running shell by taps, a held press and the back key, then
 * reads back what it changed. The fixture puts a recording sound device behind the audio system
 * and keeps a fake ad manager ready, while settings go to a scratch folder. Tests of the panel
 * open a scene first, then pass the gate, then press buttons. The ad answerer and the group
 * volumes are static, so the fixture's destructor has to reset them.
 */
#include <map>

#include "game/shell/AdRequests.h"
#include "game/shell/parents/ParentSettings.h"
#include "game/shell/parents/ParentsCorner.h"
#include "runtime/ui/UIImage.h"
#include "tests/game/ScratchPreferences.h"
#include "tests/shell/ShellWorld.h"

namespace game::shelltest {
namespace {

// A sound device that keeps the volume each voice was last given.
class VolumeAudio : public tt::AudioBackend {
public:
    std::map<std::string, float> volumeOf;  // by clip, the latest voice of it

    float clipLength(const std::string& clip) override { return clip == "shell/bgmusic" ? 16 : 0.5f; }
    int play(const std::string& clip, float volume, bool) override {
        clips_[next_] = clip;
        volumeOf[clip] = volume;
        return next_++;
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    // The voice number leads back to its clip, so a change made while a clip plays lands under the
    // clip's name. Numbers are never handed out twice and stay known after stop, which keeps this
    // lookup valid for old voices.
    void setVolume(int voice, float volume) override { volumeOf[clips_[voice]] = volume; }
    void setMasterVolume(float) override {}

private:
    std::map<int, std::string> clips_;
    int next_ = 0;
};

// The ad manager as the corner sees it.
struct FakeAds : AdRequests {
    bool network = false;
    int asked = 0;
    void ShowInterstitial() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool hasAdNetwork() const override { return network; }
    void askConsentAgain() override { ++asked; }
};

// A base of its own, so the device outlives the engine whose sounds play on it.
struct WithVolumeAudio {
    VolumeAudio audio;
};

// WithVolumeAudio has to stay the first base: bases are destroyed in reverse order, so ShellWorld
// is gone before the device is.
struct ParentsCornerWorld : WithVolumeAudio, ShellWorld {
    gametest::ScratchPreferences folder;
    FakeAds ads;

    ParentsCornerWorld() {
        tt::AudioSystem::of(e).setBackend(&audio);
        parents::applyVolumes();
    }
    // ads dies as soon as this body ends, so the static answerer must not keep pointing at it. The
    // group volumes go back to full, or the levels one test pressed would carry over to the next.
    ~ParentsCornerWorld() override {
        AdRequests::answerer = nullptr;
        tt::AudioSystem::of(e).setBackend(nullptr);
        tt::AudioSource::setGroupVolume(tt::AudioGroup::Music, 1);
        tt::AudioSource::setGroupVolume(tt::AudioGroup::Sound, 1);
    }

    // A grown-up holds the gate's button through its 3 seconds.
    void openCorner() {
        // A failed ASSERT in here leaves this helper alone; the calling test carries on with the
        // corner closed.
        tap("parents");
        ASSERT_TRUE(active("SettingsCanvas/ParentsCorner/gate"));
        std::optional<tt::Vec2> at = tt::PointerRouter::pressPoint(object("SettingsCanvas/ParentsCorner/gate/hold"));
        ASSERT_TRUE(at.has_value());
        tt::Input::get().mouseDown(*at);
        // A little more than the gate's 3 seconds, so the hold doesn't fall a frame short.
        run(3.1f);
        tt::Input::get().mouseUp(*at);
        frame();
        ASSERT_TRUE(active("SettingsCanvas/ParentsCorner/panel"));
    }
    // One of the corner's buttons; the next tap waits for it to be ready again.
    void press(const std::string& button) {
        tap("SettingsCanvas/ParentsCorner/panel/" + button);
        run(0.2f);
    }
    float fill(const std::string& row) {
        return part<tt::UIImage>("SettingsCanvas/ParentsCorner/panel/" + row + "/level/fill").getFillAmount();
    }
};

struct AdsCase {
    bool manager;
    bool network;
};

struct AdsRow : ParentsCornerWorld, ::testing::WithParamInterface<AdsCase> {};

// The button needs both an answerer and a network, so it shows in the last row alone. There one
// press must make exactly one request.
TEST_P(AdsRow, ShowsOnlyWhenTheAdManagerHasANetwork) {
    ads.network = GetParam().network;
    if (GetParam().manager) AdRequests::answerer = &ads;
    open("MainMenu");
    openCorner();
    const bool shown = GetParam().manager && GetParam().network;
    EXPECT_EQ(active("SettingsCanvas/ParentsCorner/panel/ads"), shown);
    if (!shown) return;
    press("ads/ask");
    EXPECT_EQ(ads.asked, 1);
}

INSTANTIATE_TEST_SUITE_P(ParentsCorner, AdsRow,
                         ::testing::Values(AdsCase{false, false}, AdsCase{true, false}, AdsCase{true, true}));

TEST_F(ParentsCornerWorld, TheLevelsReachTheMusicAndTheSoundsApartAndLastAcrossLaunches) {
    open("MainMenu");
    run(0.5f);
    // Taken before the corner touches anything, because the clip's own full volume need not be 1.
    const float musicAtFull = audio.volumeOf.at("shell/bgmusic");
    openCorner();
    press("music/down");
    press("music/down");
    // Steps are 0.2, so five presses go from 1 to 0 and two more must change nothing. If the level
    // ran below 0, the one press up would not end at 0.2.
    for (int i = 0; i < 7; ++i) press("sounds/down");  // past the bottom
    press("sounds/up");
    EXPECT_FLOAT_EQ(fill("music"), 0.6f);
    EXPECT_FLOAT_EQ(fill("sounds"), 0.2f);
    EXPECT_NEAR(audio.volumeOf.at("shell/bgmusic"), musicAtFull * 0.6f, 1e-4);
    EXPECT_NEAR(audio.volumeOf.at("shell/click"), 0.2f, 1e-4);  // the last tap's click

    tt::Preferences::useSharedDirectory(folder.path());  // the next launch
    EXPECT_FLOAT_EQ(parents::musicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(parents::soundVolume(), 0.2f);
}

TEST_F(ParentsCornerWorld, WhileItIsOpenTheBackKeyOpensNothingBeneathAndGetsItsUseBackAfter) {
    open("MainMenu");
    run(0.5f);
    openCorner();
    backKey();
    run(0.5f);
    // The dialog is judged by its place: x 20 is where it stands while it has not been brought in.
    EXPECT_FLOAT_EQ(object("ExitCanvas/ExitDialog").position().x, 20);
    press("close");
    EXPECT_TRUE(ExitDialog::exitcheck);
    EXPECT_TRUE(ConfirmationPopup::canPressEscape);
}

TEST_F(ParentsCornerWorld, ASceneThatGoesWithTheCornerUpLeavesTheBackKeyItsUse) {
    open("MainMenu");
    run(0.5f);
    openCorner();
    // The corner is left without its close button. canPressEscape is static and outlives the
    // scene, so it must be given back on this way out too, or the back key would stay dead in the
    // next scene.
    open("Selection");
    EXPECT_TRUE(ConfirmationPopup::canPressEscape);
}

TEST_F(ParentsCornerWorld, AStoredLanguageThatIsNoLongerOneOfTheGamesCountsAsTheSystems) {
    // A stored value that is a path rather than a language must not be used: no language counts as
    // chosen, and the start language comes from the sources set on the next line.
    tt::Preferences::shared().setString("Language", "../../etc");
    parents::setLanguageSources("fr", "");
    EXPECT_EQ(parents::chosenLanguage(), "");
    EXPECT_EQ(parents::startLanguage(), "fr");
}

}  // namespace
}  // namespace game::shelltest
