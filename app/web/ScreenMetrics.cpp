/*
 * Queries the page afresh on each call; a page without Module.rubbleScreen yields ratio 1 and zero
 * insets.
 */
#include "app/web/ScreenMetrics.h"

#include <emscripten.h>

namespace rubble {

ScreenMetrics pageScreenMetrics() {
    ScreenMetrics m;
    // clang-format off
    m.pixelRatio = float(EM_ASM_DOUBLE({ return Module.rubbleScreen ? Module.rubbleScreen().pixelRatio : 1; }));
    // Needs m.pixelRatio set first: the page's insets are scaled by it, so 44 at ratio 3 gives
    // 132.
    const auto inset = [&](int side) {
        return m.pixelRatio * float(EM_ASM_DOUBLE({
            if (!Module.rubbleScreen) return 0;
            var s = Module.rubbleScreen();
            return $0 == 0 ? s.left : $0 == 1 ? s.top : $0 == 2 ? s.right : s.bottom;
        }, side));
    };
    // clang-format on
    m.insetLeft = inset(0);
    m.insetTop = inset(1);
    m.insetRight = inset(2);
    m.insetBottom = inset(3);
    return m;
}

}  // namespace rubble
