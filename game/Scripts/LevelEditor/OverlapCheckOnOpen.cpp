#include "Scripts/LevelEditor/OverlapCheckOnOpen.h"

#include "Scripts/LevelEditor/RemoveOverlappingPieces.h"
#include "engine/core/GameObject.h"

namespace rubble {

void OverlapCheckOnOpen::Start() {
    if (RemoveOverlappingPieces* r = remover.get()) r->appearButton();
}

}  // namespace rubble
