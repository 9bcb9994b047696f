/*
 * Uses the stored ground number as a place in an array of materials and puts the material found
 * there on the ground object's renderer.
 */
#include "game/Scripts/groundChange.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

void groundChange::updateGround() {
    // The order is part of the saved setting: 3 means ground_4, so moving an entry would change
    // the ground of players who chose it.
    const std::shared_ptr<Material>* grounds[] = {&ground_1, &ground_2,  &ground_3, &ground_4,
                                                  &ground_5, &ground_6,  &ground_7, &ground_8,
                                                  &ground_9, &ground_10, &ground_11};
    const int32_t index = SettingsPreferences::ground;
    if (index < 0 || index >= int32_t(std::size(grounds))) return;
    GameObject* ground = groundObject.get();
    MeshRenderer* renderer = ground ? ground->getComponent<MeshRenderer>() : nullptr;
    if (renderer && *grounds[index]) renderer->setSharedMaterial(*grounds[index]);
}

}  // namespace rubble
