#include "app/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/services/AtomicFile.h"

namespace rubble {

void attachBrowserStorage() {
    setStoredFilesChangedHook([] { EM_ASM(if (Module.rubbleStorage) Module.rubbleStorage.flush();); });
}

}  // namespace rubble
