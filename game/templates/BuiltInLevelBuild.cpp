/*
 * Builds a level template over several calls. The constructor starts the file read and creates an
 * empty root; the first step() collects the text, and later ones cut lines off rest_ and hand them
 * to placeLine(), which clones pieces under the root. Once done, release() gives the root away;
 * otherwise the destructor destroys it. buildNow() runs the same sequence in one call.
 */
#include "game/templates/BuiltInLevelBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/StdCompat.h"  // kBackgroundLaunch
#include "engine/render/Material.h"
#include "engine/storage/AtomicFile.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/level/LevelFileFormat.h"
#include "game/templates/PieceCatalogue.h"

namespace rubble {

BuiltInLevelBuild::BuiltInLevelBuild(Engine& engine, std::string name, std::filesystem::path file)
    : engine_(engine), name_(std::move(name)) {
    // In the browser build, which has no threads, the read happens in step() instead.
    reading_ = std::async(kBackgroundLaunch, [file = std::move(file)] {
        FileText r;
        r.text = readWholeFile(file, &r.error);
        return r;
    });
    root_ = engine_.createPrototype(name_);
}

BuiltInLevelBuild::~BuiltInLevelBuild() {
    if (reading_.valid()) reading_.wait();
    // After release() the reference is empty, so a template that was handed over survives this.
    if (GameObject* root = root_.get()) engine_.destroyImmediate(*root);
}

float BuiltInLevelBuild::step() {
    if (done_) return 1;
    if (!read_) {
        // The read was started a frame ago at least; waiting here, not polling, keeps the number of frames a
        // load takes the same from run to run.
        FileText r = reading_.get();
        read_ = true;
        if (!r.text) {
            engine_.log().error("built-in level " + name_ + ": " + r.error);
            // A failed read also ends the build; the root then simply has no pieces.
            done_ = true;
            return 1;
        }
        text_ = std::move(*r.text);
        // rest_ is a view into text_, so text_ must stay unchanged from here on.
        rest_ = text_;
        // An empty file finishes at once, which also keeps the division below from having a zero
        // divisor. This step places nothing.
        return text_.empty() ? (done_ = true, 1.0f) : 0.0f;
    }
    std::string_view lineText;
    for (int placed = 0; placed < kPiecesPerStep;) {
        if (!levelfile::nextLine(rest_, lineText)) {
            done_ = true;
            return 1;
        }
        // Blank lines are counted too, so that the number in an error message matches the file.
        // They don't use up the step's quota, but broken lines do.
        ++lineNumber_;
        if (lineText.empty()) continue;
        placeLine(lineText);
        ++placed;
    }
    if (rest_.empty()) done_ = true;
    // Progress is measured in characters, not lines: 250 left of 1000 gives 0.75.
    return done_ ? 1.0f : 1.0f - float(rest_.size()) / float(text_.size());
}

void BuiltInLevelBuild::placeLine(std::string_view lineText) {
    Resources& store = engine_.resources();
    const NumberFormat c;  // the built-in files use the "C" conventions whatever the player's locale
    LevelLine line;
    GameObject* piece = nullptr;
    if (levelfile::parseLine(lineText, c, line) == levelfile::ParseResult::Piece)
        piece = store.loadTemplate(std::string(kPieceFolder) + "/" + levelfile::templateName(line.name));
    // Null both when the line does not parse and when no template has that name.
    if (!piece) {
        engine_.log().error("built-in level " + name_ + ", line " + std::to_string(lineNumber_) +
                            " is not a piece");
        return;
    }
    GameObject& clone = engine_.instantiate(*piece, line.position, fromEuler(line.eulerDegrees), root_.get());
    clone.transform().setLocalScale(line.scale);
    // With no material named, the piece keeps the one from its template.
    if (!line.material.empty())
        applyPieceMaterial(clone,
                           store.load<Material>(std::string(kPieceMaterialFolder) + "/" + line.material));
}

GameObject& BuiltInLevelBuild::release() {
    GameObject& root = *root_.get();
    // Clearing the reference gives up ownership, so release() works only once.
    root_ = ObjectRef();
    return root;
}

GameObject& BuiltInLevelBuild::buildNow(Engine& engine, std::string name, std::filesystem::path file) {
    BuiltInLevelBuild build(engine, std::move(name), std::move(file));
    while (!build.done()) build.step();
    return build.release();
}

}  // namespace rubble
