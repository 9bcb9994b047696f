#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/storage/AtomicFile.h"

namespace rubble {

void attachBrowserStorage() {
    // clang-format off
    setStoredFilesChangedHook([] { EM_ASM(if (Module.rubbleStorage) Module.rubbleStorage.flush();); });
    // clang-format on
}

}  // namespace rubble
