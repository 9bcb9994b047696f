#pragma once
// Shows the whole-unit lines over the editor's floor while the piece editor is in grid mode, so that
// the snapping of positions can be seen.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class PieceEditor;

class GroundGrid : public Component {
    RUBBLE_COMPONENT(GroundGrid)
  public:
    Ref<PieceEditor> pieceEditor;
    ObjectRef lines;  // shown in grid mode, hidden in precise mode

  protected:
    void Start() override { follow(); }
    void Update() override { follow(); }

  private:
    void follow();
};

}  // namespace rubble
