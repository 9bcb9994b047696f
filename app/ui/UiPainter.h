#pragma once
// Paints the engine's visible widgets in draw order with the game's look. The engine's UI system does
// the layout, hit-testing and events; this only draws.
#include <string>

#include "app/ui/PointerState.h"
#include "app/ui/SpriteCache.h"

struct ImDrawList;
struct ImFont;

namespace rubble {

class Engine;

class UiPainter {
  public:
    UiPainter(SpriteCache& sprites, ImFont* font) : sprites_(sprites), font_(font) {}
    // Draws into `list` (Dear ImGui's background list between NewFrame and Render). `time` drives the
    // text caret's blink.
    void paint(Engine& engine, ImDrawList* list, int screenHeight, const PointerState& pointer, double time);

  private:
    // A sprite's texture, or a picture's of the engine's PictureStore.
    const SpriteTexture* sprite(const std::string& name) {
        if (name.empty()) return nullptr;
        if (!PictureStore::isPictureName(name)) return sprites_.find(name);
        const PictureStore::Picture* picture = pictures_ ? pictures_->find(name) : nullptr;
        return picture ? sprites_.findPicture(name, *picture) : nullptr;
    }
    const PictureStore* pictures_ = nullptr;  // the painted engine's, during paint
    SpriteCache& sprites_;
    ImFont* font_;
};

}  // namespace rubble
