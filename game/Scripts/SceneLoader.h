#pragma once
// Moves the player between scenes: starts a built-in level, restarts the level being played, leaves the
// play scene for the right menu and switches to any named scene, behind the loading panel with its
// progress bar while the next scene loads in the background. It also owns the interstitial advert that
// each scene asks for when it starts and that leaving a level shows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"

namespace rubble {

class InterstitialAd;

class SceneLoader : public Component {
    RUBBLE_COMPONENT(SceneLoader)
  public:
    // Number N of the built-in level to clone, as the template "Level" followed by N.
    static int32_t levelToLoad;

    ObjectRef LoadingScreen;  // full-screen loading panel; may be absent
    Ref<Slider> loadingBar;   // on the loading panel, 0..1; may be absent
    std::shared_ptr<SceneLoadOperation> loadOperation;
    std::shared_ptr<InterstitialAd> interstitial;

    // Built-in level `newLevel` in the play scene, with the play-a-file flags cleared.
    void loadLevel(int32_t newLevel);
    // The level being played, again: the cross-scene values are left as they are.
    void reload();
    // Back to the editor menu after a level file or an editor test, to the level menu otherwise; shows the
    // interstitial advert when one is loaded.
    void quitLevel();
    // These two switch at once, without loading panel or sound.
    void changeScene(const std::string& sceneName);
    void loadEditor();
    // The editor's test play: the play scene with the cross-scene values as the editor left them.
    void loadLevel_TestEditor();

    void Load_AD();
    void Show_AD();
    void HandleOnAdClosed();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void loadScene(const std::string& sceneName);
    Routine loadSoft(std::string sceneName);
};

}  // namespace rubble
