#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace rubble {

Vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace rubble
