#include "Scripts/LevelEditor/LoadLevelFromTXT.h"

#include "Scripts/LevelEditor/LevelFileFormat.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/services/Services.h"
#include "templates/PieceCatalogue.h"

namespace rubble {

namespace {

constexpr const char* kContainerName = "Level";
constexpr const char* kEditorScene = "LevelEditor";

// Holds back lifecycle calls while the pieces are placed, so that each piece joins the scene (and the
// physics world) once, with its final pose, scale and material.
class BatchScope {
  public:
    explicit BatchScope(Engine& engine) : engine_(engine) { engine_.beginBatch(); }
    ~BatchScope() { engine_.endBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

  private:
    Engine& engine_;
};

}  // namespace

bool LoadLevelFromTXT::loadLevel(const std::string& levelFile) {
    Engine& e = engine();
    std::optional<std::string> text = Services::of(e).data().readText(levelFile);
    if (!text) {
        e.log().error("Impossible de lire le fichier de niveau \"" + levelFile + "\".");
        return false;
    }
    e.log().info("Chargement en cours");

    GameObject* container = e.find(kContainerName);
    if (!container) container = &e.createObject(kContainerName);

    Resources& store = e.resources();
    const bool inEditor = e.scenes().activeSceneName() == kEditorScene;
    const NumberFormat& format = NumberFormat::current();
    const std::string piecePrefix = std::string(kPieceFolder) + "/";
    const std::string materialPrefix = std::string(kPieceMaterialFolder) + "/";
    std::string path;  // a template's or a material's, made in place for each line

    BatchScope batch(e);
    std::string_view rest = *text;
    std::string_view lineText;
    LevelLine line;
    for (std::size_t lineNumber = 1; levelfile::nextLine(rest, lineText); ++lineNumber) {
        std::size_t badField = 0;
        switch (levelfile::parseLine(lineText, format, line, &badField)) {
            case levelfile::ParseResult::Skipped:
                continue;
            case levelfile::ParseResult::BadNumber:
                e.log().error("Niveau \"" + levelFile + "\", ligne " + std::to_string(lineNumber) +
                              " : le champ " + std::to_string(badField) +
                              " n'est pas un nombre ; chargement interrompu.");
                return false;
            case levelfile::ParseResult::Piece:
                break;
        }
        path.assign(piecePrefix);
        levelfile::appendTemplateName(path, line.name);
        GameObject* piece = store.loadTemplate(path);
        if (!piece) continue;
        GameObject& clone = e.instantiate(*piece, line.position, fromEuler(line.eulerDegrees));
        clone.transform().setLocalScale(line.scale);
        if (inEditor)
            if (auto* body = clone.getComponent<Rigidbody>()) body->setKinematic(true);
        if (!line.material.empty()) {
            path.assign(materialPrefix).append(line.material);
            applyPieceMaterial(clone, store.load<Material>(path));
        }
        clone.setParent(container, true);
    }
    e.log().info("Chargement du niveau terminé !");
    return true;
}

}  // namespace rubble
