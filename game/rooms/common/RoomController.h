#pragma once
#include <string>

#include "game/roomlist/RoomDescriptions.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/StepCues.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Component.h"

namespace game {

// The lifecycle every room shares: the ad request, the typed conversation intro, the ok button that
// closes it and starts the room's first link, the room close with its next button, and the way back
// to the selection screen.
class RoomController : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"RoomController", &feedback::names, &StepCues::names};

    tt::GameObject* GM = nullptr;
    tt::GameObject* LH = nullptr;
    tt::GameObject* GMOut = nullptr;
    tt::GameObject* LHOut = nullptr;
    tt::GameObject* settingsPanel = nullptr;
    tt::GameObject* ok = nullptr;
    tt::AudioSource* GMVoice = nullptr;
    tt::AudioSource* LHVoice = nullptr;
    tt::GameObject* nextButtonObject = nullptr;  // finalButton, nxtButton, nextBtn or finalBtn in the scenes

    void okbtn();
    const RoomIntro& intro() const { return intro_; }
    // Called through the shovel relay when the shovel's fill animation reaches its event point; a
    // room with a shovel (bedroom, garden) brings the filled shovel back into play here.
    virtual void ReposShovel() {}

    // Reads the lifecycle fields from scene files, the next button under the room's own field name.
    template <class Room>
    static void lifecycleFields(tt::ComponentTypeBuilder<Room>& type, const std::string& nextButtonField);

protected:
    // The intro comes from the room's description (its room.json), found by the scene's name.
    explicit RoomController(const std::string& scene);
    // A room that has no description (a test fixture) gives its intro itself.
    explicit RoomController(RoomIntro intro) : intro_(std::move(intro)) {}
    void awake() override;
    void start() override;

    // The room's own start values.
    virtual void resetRoom() {}
    // Runs when the intro backdrop has faded.
    virtual void firstLink() = 0;
    // What the room adds to the close, after the next button shows.
    virtual void roomCloseExtras() {}
    void roomClose();
    void nextButton();

private:
    void startIntro();
    void beginPlay();
    tt::Routine GrandmotherAutoType();
    tt::Routine LittleGirlAutoType();
    tt::Routine typeInto(const tt::ObjectName& textObject, const std::string& line, float interval);

    RoomIntro intro_;
    StepCues* cues_ = nullptr;
    std::string LittleHelper_text;
    std::string GrandMother_text;
};

template <class Room>
void RoomController::lifecycleFields(tt::ComponentTypeBuilder<Room>& type, const std::string& nextButtonField) {
    using Obj = tt::GameObject* Room::*;
    type.field("GM", static_cast<Obj>(&Room::GM))
        .field("LH", static_cast<Obj>(&Room::LH))
        .field("GMOut", static_cast<Obj>(&Room::GMOut))
        .field("LHOut", static_cast<Obj>(&Room::LHOut))
        .field("settingsPanel", static_cast<Obj>(&Room::settingsPanel))
        .field("ok", static_cast<Obj>(&Room::ok))
        .field("GMVoice", static_cast<tt::AudioSource* Room::*>(&Room::GMVoice))
        .field("LHVoice", static_cast<tt::AudioSource* Room::*>(&Room::LHVoice))
        .field(nextButtonField, static_cast<Obj>(&Room::nextButtonObject));
}

}  // namespace game
