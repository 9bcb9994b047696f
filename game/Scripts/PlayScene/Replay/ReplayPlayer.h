#pragma once
// The instant replay: freezes the game, shows the recording of the last seconds on stand-in bodies and
// effects with a timeline to scrub, play and pause at a chosen speed and a free camera, plays the sound
// events of the recording at that speed and pitch, and on closing gives back the frozen scene exactly as it
// was.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Replay/FreeOrbitCamera.h"
#include "game/Scripts/PlayScene/Replay/ReplayRecorder.h"

namespace rubble {

class ReplayPlayer : public Component {
    RUBBLE_COMPONENT(ReplayPlayer)
  public:
    ReplayPlayer() = default;
    ReplayPlayer(const ReplayPlayer& o)
        : Component(o),
          recorder(o.recorder),
          orbit(o.orbit),
          playInterface(o.playInterface),
          replayInterface(o.replayInterface),
          timeline(o.timeline),
          timeText(o.timeText),
          playText(o.playText) {}

    Ref<ReplayRecorder> recorder;
    Ref<FreeOrbitCamera> orbit;
    ObjectRef playInterface;    // hidden while the replay shows
    ObjectRef replayInterface;  // the replay's own controls
    Ref<Slider> timeline;       // seconds from the start of the recording
    Ref<Text> timeText;         // where the replay is, how long it is and at what speed it plays
    Ref<Text> playText;         // the play/pause button's caption

    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f};

    void openReplay();
    void closeReplay();
    void playPauseReplay();
    void setSpeed(float speed);
    // The timeline's value-changed handler: a drag pauses the replay and shows the moment under it.
    void timelineMoved(float seconds);
    // Moves the replay to `seconds` after the start of the recording (clamped to it).
    void scrubTo(float seconds);

    bool isOpen() const { return open_; }
    bool isPlaying() const { return playing_; }
    float speed() const { return speed_; }
    float cursor() const { return cursor_; }
    float duration() const { return duration_; }
    // The recorded frame that shows now (an index into the recorder's buffer), -1 when closed or empty.
    int shownFrame() const { return shown_; }
    // The stand-in showing recorded track `track` now, or null.
    GameObject* puppetOf(uint32_t track) const;
    // The stand-in effect showing recorded effect track `track` now, or null.
    const ParticleSystem* effectOf(uint32_t track) const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void showFrame(int index);
    void playRecordedSounds(int from, int to);
    GameObject& puppet(uint32_t track);
    void showEffects(const ReplayBuffer::Frame& frame, int index);
    ParticleSystem& effectStandIn(uint32_t track);
    void followRecord(ParticleSystem& effect, const ReplayBuffer::Effect& record);
    int runStart(uint32_t track, int index) const;
    void refreshControls();

    bool open_ = false;
    bool playing_ = false;
    float speed_ = 1;
    float cursor_ = 0;
    float duration_ = 0;
    int shown_ = -1;
    float savedTimeScale_ = 1;
    bool playInterfaceWasActive_ = false;
    // A stand-in effect and the recorded frame whose particles it holds (-1: none yet).
    struct ShownEffect {
        Ref<ParticleSystem> system;
        int frame = -1;
    };
    std::vector<Ref<MeshRenderer>> hidden_;  // the live bodies' renderers switched off while replaying
    std::vector<Ref<ParticleSystem>> hiddenEffects_;  // the live effects, hidden while replaying
    std::vector<ObjectRef> puppets_;                  // by track
    std::vector<ShownEffect> effects_;                // by effect track
    std::shared_ptr<Material> burning_;
};

}  // namespace rubble
