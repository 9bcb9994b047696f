#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Ads_init.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"
#include "game/scenes/Scenes.h"

namespace rubble {

namespace {

Ref<AudioSource> source(Engine& engine, GameObject& holder, const char* clip, bool loop = false,
                        AudioBus bus = AudioBus::Effects) {
    auto& s = holder.addComponent<AudioSource>(
        engine.resources().load<AudioClip>(std::string("Sounds/") + clip), 1.0f, loop, bus);
    return Ref<AudioSource>(&s);
}

}  // namespace

// Adds the sound player, with one audio source per effect, to the scene being built.
GameObject& buildSoundPlayer(Engine& engine) {
    GameObject& holder = engine.createObject("SoundPlayer");
    holder.setTag("SoundPlayer");
    SoundPlayer& player = holder.addComponent<SoundPlayer>();
    player.menu_click = source(engine, holder, "menu_click");
    player.small_bomb = source(engine, holder, "small_bomb");
    player.energy = source(engine, holder, "energy");
    player.tnt_bip = source(engine, holder, "tnt_bip");
    player.on_fire = source(engine, holder, "on_fire");
    player.flint = source(engine, holder, "flint");
    player.seisme = source(engine, holder, "seisme", true);  // the rumble lasts as long as the quake
    player.music = source(engine, holder, "menu_music", true, AudioBus::Music);
    player.crackle = source(engine, holder, "fire_crackle", true);
    player.motor = source(engine, holder, "bulldozer_motor", true);
    return holder;
}

// The scene the game opens first: it loads the stored settings, holds the place of the advertising
// start-up and brings the sound player that every later scene uses.
void buildStartupScene(Engine& engine) {
    engine.createObject("SettingsPreferences").addComponent<SettingsPreferences>();
    engine.createObject("Ads_init").addComponent<Ads_init>();
    buildSoundPlayer(engine);
}

}  // namespace rubble
