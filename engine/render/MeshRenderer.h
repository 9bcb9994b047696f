#pragma once
// Draws one built-in mesh with a material at its object's world pose.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rubble {

class MeshRenderer : public Component {
    RUBBLE_COMPONENT(MeshRenderer)
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind mesh, std::shared_ptr<Material> material)
        : mesh(mesh), sharedMaterial_(std::move(material)) {}
    // A clone shares the template's material, never its instance.
    MeshRenderer(const MeshRenderer& o)
        : Component(o),
          mesh(o.mesh),
          castShadows(o.castShadows),
          localOffset(o.localOffset),
          localScale(o.localScale),
          sharedMaterial_(o.sharedMaterial_) {}

    MeshKind mesh = MeshKind::Box;
    bool castShadows = true;
    // Placement of the mesh relative to the object (a cab on a bulldozer body, a blade in front).
    Vec3 localOffset{0, 0, 0};
    Vec3 localScale{1, 1, 1};

    // The material that is drawn: the renderer's own instance once one was made, else the shared one.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(std::shared_ptr<Material> m) {
        sharedMaterial_ = std::move(m);
        ownsInstance_ = false;
    }
    // This renderer's own copy of its material, made on first use; other renderers keep theirs.
    Material& material();
    bool hasOwnMaterial() const { return ownsInstance_; }

    // World-space box around the drawn mesh.
    Aabb bounds() const;

    // The state dump's "material" entry: the drawn material's name and colour, when there is one.
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Material; }

  private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsInstance_ = false;
};

}  // namespace rubble
