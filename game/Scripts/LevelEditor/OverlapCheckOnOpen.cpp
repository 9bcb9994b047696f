/*
 * Start calls the remover's appearButton once, and does nothing when no remover is wired.
 */
#include "game/Scripts/LevelEditor/OverlapCheckOnOpen.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/LevelEditor/RemoveOverlappingPieces.h"

namespace rubble {

void OverlapCheckOnOpen::Start() {
    if (RemoveOverlappingPieces* r = remover.get()) r->appearButton();
}

}  // namespace rubble
