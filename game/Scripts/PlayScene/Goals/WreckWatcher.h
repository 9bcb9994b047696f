#pragma once
// Keeps the score of the wreck in the play scene: a few times a second it looks at the level's pieces
// (WreckScore), shows the share and the stars on the counter, pops a star with a beep when one is earned,
// keeps the best of the level (LevelBests) and opens the result card once the wreck has settled (no piece
// moving for kSettleSeconds after at least kSettleShare of the pieces are out). Leaving the scene (quit,
// restart, next level) keeps the best too; a quit before the card has summed the wreck up leaves its
// summary for the menu the quit leads to (WreckSummaryNotice).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Goals/WreckScore.h"

namespace rubble {

class ResultCard;

class WreckWatcher : public Component {
    RUBBLE_COMPONENT(WreckWatcher)
  public:
    static constexpr float kSampleSeconds = 0.25f;     // real time between two looks at the pieces
    static constexpr float kSettleSeconds = 3;         // game time without a moving piece
    static constexpr float kSettleShare = 100.0f / 3;  // percent out before the wreck can settle
    static constexpr float kMovingSpeed = 0.25f;       // units a second: slower is at rest

    ObjectRef counter;       // the counter's panel; hidden while the setting is off
    Ref<Text> counterText;   // "62 % ★☆☆"
    Ref<Text> starBurst;     // the star that pops when one is earned; hidden between
    Ref<ResultCard> card;    // opened when the wreck settles
    ObjectRef weaponSource;  // the object with the Weapon component, whose launches it counts

    const WreckTally& tally() const { return tally_; }
    // The weapons used so far, in the weapon bar's order.
    std::vector<std::string> weaponsUsed() const;
    // Looks at the pieces now (the counter does so every kSampleSeconds).
    void sample();
    // Keeps the result as the level's best where it beats it.
    void keepBest();
    // The quit button was pressed: leaves the summary of a wreck the card has not shown for the next menu.
    void noteQuit();
    // "Last wreck: 62 % knocked out ★☆☆" and "Best ★★☆ 80 %", on two lines; "" when nothing is out yet or
    // the card already showed the wreck as it stands.
    std::string quitSummary();

    // The summary a quit left for the menu it leads to; the menu shows it once and clears it.
    static std::optional<std::string> lastQuitSummary;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Piece {
        ObjectRef object;
        Ref<Rigidbody> body;
        Ref<ElementScript> fire;
    };
    // The pieces as they stand now: false while the level has none yet.
    bool takeStart();
    void noteWeaponsInUse();
    void showCounter();
    Routine popStar(int stars);

    std::vector<Piece> pieces_;
    WreckScore score_;
    WreckTally tally_;
    bool started_ = false;
    float sinceSample_ = 0;
    double lastMoving_ = 0;
    float fastest_ = 0;     // the fastest piece's speed at the last look
    int cardShownAt_ = -1;  // knocked-out count when the card last opened
    std::array<bool, 16> used_{};
    RoutineId starRoutine_ = 0;
};

}  // namespace rubble
