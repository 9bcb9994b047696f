/*
 * Stores template factories by path and builds each template when it is first loaded. An entry
 * holds only a weak handle to the built object, so a template that has been destroyed reads as not
 * built and the next load runs the factory again.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"

namespace rubble {

void Resources::addTemplate(std::string path, TemplateFactory factory) {
    auto& entry = templates_[std::move(path)];
    // Registering a path again destroys the template built by the earlier factory, so the next
    // load uses the new one.
    if (GameObject* old = entry.built.get()) engine_.destroyImmediate(*old);
    entry = {std::move(factory), {}};
}

bool Resources::hasTemplate(std::string_view path) const {
    return templates_.find(path) != templates_.end();
}

GameObject* Resources::loadTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) return nullptr;
    TemplateEntry& e = it->second;
    if (GameObject* built = e.built.get()) return built;
    // The reference `e` stays valid if the factory registers further templates, since inserting
    // into a std::map does not move its entries.
    GameObject& t = e.factory(engine_);
    e.built = t.ref();
    return &t;
}

bool Resources::isTemplateBuilt(std::string_view path) const {
    auto it = templates_.find(path);
    return it != templates_.end() && it->second.built;
}

bool Resources::adoptTemplate(std::string_view path, GameObject& prototype) {
    auto it = templates_.find(path);
    if (it == templates_.end() || it->second.built) {
        engine_.destroyImmediate(prototype);
        return false;
    }
    it->second.built = prototype.ref();
    return true;
}

std::vector<GameObject*> Resources::loadAllTemplates(std::string_view folder) {
    // The paths are collected before any factory runs, so templates registered by a factory do not
    // join this pass.
    std::vector<std::string> paths;
    for (auto& [path, entry] : templates_)
        if (inFolder(path, folder)) paths.push_back(path);
    std::vector<GameObject*> out;
    for (auto& p : paths)
        if (GameObject* t = loadTemplate(p)) out.push_back(t);
    return out;
}

void Resources::clearBuiltTemplates() {
    for (auto& [path, entry] : templates_)
        if (GameObject* t = entry.built.get()) engine_.destroyImmediate(*t);
}

bool Resources::inFolder(std::string_view path, std::string_view folder) {
    // For the folder "CubesPrefabs", "CubesPrefabs/a_Rectangle" passes, "CubesPrefabs/" fails for
    // its empty name, and "CubesPrefabs/x/y" fails below for its second slash.
    if (path.size() <= folder.size() + 1 || path.substr(0, folder.size()) != folder ||
        path[folder.size()] != '/')
        return false;
    return path.find('/', folder.size() + 1) == std::string_view::npos;
}

}  // namespace rubble
