/*
 * Picks a random picture each second in an endless coroutine and puts its sprite name on the
 * preview image; without an image the loop runs on and sets nothing.
 */
#include "game/Scripts/MainMenu/Deco.h"

#include <array>

#include "engine/core/Engine.h"

namespace rubble {

namespace {

// Maps picture numbers to fields: entry 0 is im1, so the order here must follow the field numbers.
constexpr std::array<std::string Deco::*, Deco::kPictureCount> kPictures = {
    &Deco::im1,  &Deco::im2,  &Deco::im3,  &Deco::im4,  &Deco::im5,  &Deco::im6,  &Deco::im7,
    &Deco::im8,  &Deco::im9,  &Deco::im10, &Deco::im11, &Deco::im12, &Deco::im13, &Deco::im14,
    &Deco::im15, &Deco::im16, &Deco::im17, &Deco::im18, &Deco::im19, &Deco::im20,
};

}  // namespace

// k must lie in 1 to 20, since k - 1 indexes the table directly.
const std::string& Deco::picture(int k) const {
    return this->*kPictures[std::size_t(k - 1)];
}

void Deco::setPicture(int k, std::string sprite) {
    this->*kPictures[std::size_t(k - 1)] = std::move(sprite);
}

void Deco::Start() {
    previewImage = imPreview ? Ref<Image>(imPreview->getComponent<Image>()) : Ref<Image>();
    startCoroutine(changeRuntime());
}

Routine Deco::changeRuntime() {
    co_await WaitForSeconds{1};
    while (true) {
        const int k = engine().random().range(1, kPictureCount + 1);  // 1 to 20, both included
        if (previewImage) previewImage->sprite = picture(k);
        co_await WaitForSeconds{1};
    }
}

}  // namespace rubble
