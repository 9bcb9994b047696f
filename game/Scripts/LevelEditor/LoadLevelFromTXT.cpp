#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/services/Services.h"
#include "game/ResourceNames.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"

namespace rubble {

namespace {

constexpr const char* kContainerName = "Level";
constexpr const char* kEditorScene = "LevelEditor";
constexpr std::string_view kNewLevelPlaceholder =
    "File content";  // what the editor menu writes into a new level

// What the names of a level's lines stand for in the resource store. A level is built from a handful of
// templates and materials, so each distinct name is looked up once per load and then found here by the
// name exactly as the line writes it.
template <class Found>
class NameCache {
  public:
    // What `name` stands for, valid until the next name that is new to the cache.
    template <class Lookup>
    const Found& get(std::string_view name, Lookup&& lookup) {
        for (auto& [known, found] : entries_)
            if (known == name) return found;
        entries_.emplace_back(std::string(name), lookup(name));
        return entries_.back().second;
    }

  private:
    std::vector<std::pair<std::string, Found>> entries_;
};

}  // namespace

bool LoadLevelFromTXT::loadLevel(const std::string& levelFile) {
    Engine& e = engine();
    report_ = {};
    std::optional<std::string> text = Services::of(e).data().readText(levelFile);
    if (!text) {
        e.log().error("Cannot read the level file \"" + levelFile + "\".");
        return false;
    }
    return loadLevelText(levelFile, *text);
}

bool LoadLevelFromTXT::loadLevelText(const std::string& levelFile, const std::string& levelText) {
    Engine& e = engine();
    report_ = {};
    const std::string* text = &levelText;
    e.log().info("Chargement en cours");

    GameObject* container = e.find(kContainerName);
    if (!container) container = &e.createObject(kContainerName);

    Resources& store = e.resources();
    const bool inEditor = e.scenes().activeSceneName() == kEditorScene;
    const NumberFormat& format = NumberFormat::current();
    std::string path;  // a template's or a material's, made in place for each new name
    NameCache<GameObject*> templates;
    NameCache<std::shared_ptr<Material>> materials;
    auto findTemplate = [&](std::string_view name) {
        path.assign(kPieceFolder).append("/");
        levelfile::appendTemplateName(path, name);
        return store.loadTemplate(path);
    };
    auto findMaterial = [&](std::string_view name) {
        path.assign(kPieceMaterialFolder).append("/").append(name);
        return store.load<Material>(path);
    };

    // Says what was left out, in the log, before any return.
    auto reportSkipped = [&] {
        if (!report_.clean()) e.log().warning("Level \"" + levelFile + "\": " + report_.summary() + ".");
    };
    std::string_view rest = *text;
    std::string_view lineText;
    LevelLine line;
    for (std::size_t lineNumber = 1; levelfile::nextLine(rest, lineText); ++lineNumber) {
        std::size_t badField = 0;
        switch (levelfile::parseLine(lineText, format, line, &badField)) {
            case levelfile::ParseResult::Skipped:
                // The placeholder of a new level is no fault; nor are blank lines between pieces.
                if (lineText == kNewLevelPlaceholder) continue;
                if (lineText.find_first_not_of(" \t") == std::string_view::npos)
                    ++report_.emptyLines;
                else
                    ++report_.shortLines;
                continue;
            case levelfile::ParseResult::BadNumber: {
                ++report_.badNumbers;
                for (std::string_view unread; levelfile::nextLine(rest, unread);) ++report_.notReached;
                reportSkipped();
                e.log().error("Level \"" + levelFile + "\", line " + std::to_string(lineNumber) + ": field " +
                              std::to_string(badField) + " is not a number; loading stopped.");
                return false;
            }
            case levelfile::ParseResult::Piece:
                break;
        }
        GameObject* piece = templates.get(line.name, findTemplate);
        if (!piece) {
            ++report_.unknownPieces;
            continue;
        }
        std::shared_ptr<Material> material;
        if (!line.material.empty()) material = materials.get(line.material, findMaterial);
        if (!line.material.empty() && !material) ++report_.unknownMaterials;
        ++report_.placed;
        // Lifecycle calls wait while the piece is placed, so that it joins the scene (and the physics world)
        // once, with its final pose, scale and material. One piece at a time: its components are still in
        // the cache when they wake, where waking all pieces at the end would fetch every one of them again.
        Engine::Batch batch(e);
        // Position and rotation are the world pose; the scale is local to the container.
        GameObject& clone = e.instantiate(*piece, line.position, fromEuler(line.eulerDegrees), container);
        clone.transform().setLocalScale(line.scale);
        if (inEditor)
            if (auto* body = clone.getComponent<Rigidbody>()) body->setKinematic(true);
        if (material) applyPieceMaterial(clone, material);
    }
    reportSkipped();
    e.log().info("Chargement du niveau terminé !");
    return true;
}

}  // namespace rubble
