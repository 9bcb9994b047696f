#pragma once
// The resource store: template objects and assets (materials, sprites, clips...) by path, such as
// "CubesPrefabs/a_Rectangle" or "Level3". Templates are built on first use and kept outside the scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace rubble {

class Engine;

class Resources {
  public:
    using TemplateFactory = std::function<GameObject&(Engine&)>;
    explicit Resources(Engine& engine) : engine_(engine) {}

    // Registers how to build the template at `path`; it is built the first time it is loaded.
    void addTemplate(std::string path, TemplateFactory factory);
    bool hasTemplate(std::string_view path) const;
    // The template at `path`, or null when the store has none.
    GameObject* loadTemplate(std::string_view path);
    // Every template directly in `folder`, in name order.
    std::vector<GameObject*> loadAllTemplates(std::string_view folder);
    // Whether the template at `path` is built already (loading it costs nothing then).
    bool isTemplateBuilt(std::string_view path) const;
    // Takes a template built elsewhere (step by step, by a scene's preparation) as the one at `path`. When
    // one is built already, or the store has no such path, the offered one is destroyed and false returned.
    bool adoptTemplate(std::string_view path, GameObject& prototype);

    template <class T>
    void add(std::string path, std::shared_ptr<T> asset) {
        assets_[std::type_index(typeid(T))][std::move(path)] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> load(std::string_view path) const {
        auto bucket = assets_.find(std::type_index(typeid(T)));
        if (bucket == assets_.end()) return nullptr;
        auto it = bucket->second.find(path);
        return it == bucket->second.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // Every asset of the type directly in `folder`, in name order.
    template <class T>
    std::vector<std::shared_ptr<T>> loadAll(std::string_view folder) const {
        std::vector<std::shared_ptr<T>> out;
        auto bucket = assets_.find(std::type_index(typeid(T)));
        if (bucket == assets_.end()) return out;
        for (auto& [path, asset] : bucket->second)
            if (inFolder(path, folder)) out.push_back(std::static_pointer_cast<T>(asset));
        return out;
    }

    // Drops built templates (they are rebuilt on next use); assets stay.
    void clearBuiltTemplates();

    static bool inFolder(std::string_view path, std::string_view folder);

  private:
    struct TemplateEntry {
        TemplateFactory factory;
        ObjectRef built;
    };
    Engine& engine_;
    std::map<std::string, TemplateEntry, std::less<>> templates_;  // sorted: folder loads come in name order
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> assets_;
};

}  // namespace rubble
