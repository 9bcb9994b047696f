/*
 * Turns the running game into one JSON object by reading the engine. take() writes the scene and
 * clock, passes each engine object through describeObject(), then adds statics, sounds, log lines
 * and describeDataFolder(). The only state kept between dumps is the pair of counters soundsSeen_
 * and logSeen_, so successive dumps must come from the same StateDump to get just what is new; a
 * fresh one starts from zero.
 */
#include "game/state/StateDump.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/state/CrossSceneState.h"

namespace rubble {

namespace {

nlohmann::json vec(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Where a UI object lies on the screen in pixels (origin bottom left): a control's touch area, any
// other object's rectangle.
nlohmann::json uiRect(const GameObject& o) {
    Rect r = RectTransform::screenRectOf(o);
    // The first component that is a pointer-handling widget decides the touch area; without one
    // the plain rectangle stands.
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->handlesPointer()) {
            r = UiSystem::touchArea(o.engine(), *w, r);
            break;
        }
    return {r.min.x, r.min.y, r.width(), r.height()};
}

}  // namespace

nlohmann::json StateDump::describeObject(const GameObject& o) {
    nlohmann::json j;
    j["id"] = o.serial();
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["activeSelf"] = o.activeSelf();
    j["active"] = o.activeInHierarchy();
    j["position"] = vec(o.transform().position());
    j["rotation"] = vec(o.transform().eulerAngles());
    j["scale"] = vec(o.transform().localScale());
    if (o.getComponent<RectTransform>() || o.getComponent<Canvas>()) j["rect"] = uiRect(o);
    // Created as an empty array and object, so that an object without widgets or components dumps
    // [] and {} rather than null.
    nlohmann::json widgets = nlohmann::json::array();
    nlohmann::json components = nlohmann::json::object();
    for (const auto& c : o.components()) {
        nlohmann::json fields = nlohmann::json::object();
        c->dumpFields(fields);
        // A component that reports no fields leaves no trace in the dump, whatever its place.
        if (fields.empty()) continue;
        // Each component names its own place. Widgets go into an array and keep their component
        // order; the others are stored under a key, the type name or a fixed word.
        switch (c->dumpPlace()) {
            case DumpPlace::Components:
                components[c->typeName()] = fields;
                break;
            case DumpPlace::Widgets:
                widgets.push_back(fields);
                break;
            case DumpPlace::Body:
                j["body"] = fields;
                break;
            case DumpPlace::Material:
                j["material"] = fields;
                break;
        }
    }
    j["widgets"] = widgets;
    j["components"] = components;
    return j;
}

nlohmann::json StateDump::describeDataFolder(Engine& engine) {
    constexpr std::size_t kTextUpTo = 4096;  // longer files are given by size only
    nlohmann::json files = nlohmann::json::array();
    Services* services = engine.system<Services>();
    // Without the service the result is still an array, just an empty one.
    if (!services) return files;
    DataFolder& data = services->data();
    for (const std::string& name : data.listFiles()) {
        nlohmann::json f = {{"name", name}};
        // A file that cannot be read stays in the list with its name alone. One of exactly 4096
        // bytes still carries its text; at 4097 only the size is given.
        if (auto text = data.readText(name)) {
            f["bytes"] = text->size();
            if (text->size() <= kTextUpTo) f["text"] = *text;
        }
        files.push_back(f);
    }
    return files;
}

nlohmann::json StateDump::take(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeSceneName();
    out["frame"] = engine.time().frameCount;
    out["time"] = engine.time().time;
    out["timeScale"] = engine.time().timeScale;
    out["screen"] = {engine.screenWidth(), engine.screenHeight()};
    out["dpScale"] = engine.dpScale();
    // The key is absent, not null, when there is no sky box.
    if (const RenderSettings* look = engine.system<RenderSettings>(); look && look->skybox)
        out["skybox"] = look->skybox->name;
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : engine.allObjects()) objects.push_back(describeObject(*o));
    out["objects"] = objects;
    nlohmann::json statics = nlohmann::json::object();
    for (const auto& s : crossSceneStatics()) statics[s.name] = s.get();
    out["statics"] = statics;
    nlohmann::json sounds = nlohmann::json::array();
    if (AudioSystem* audio = engine.system<AudioSystem>()) {
        for (const std::string& event : audio->eventsSince(soundsSeen_)) sounds.push_back(event);
        // Moved on only after the events are copied: with 5 seen and 8 counted now, the next dump
        // starts from 8.
        soundsSeen_ = audio->eventCount();
    }
    out["sounds"] = sounds;
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : engine.log().linesSince(logSeen_))
        log.push_back({{"level", logLevelName(line.level)}, {"text", line.text}});
    // Taken before the data folder is read, so a line logged during that read belongs to the next
    // dump.
    logSeen_ = engine.log().written();
    out["log"] = log;
    out["dataFolder"] = describeDataFolder(engine);
    return out;
}

}  // namespace rubble
