// Feeds arbitrary bytes to the reader of a community level's thumbnail, as the server's reply: whatever they
// are, it may not crash or trip a sanitizer (stb's decoder is compiled in with them, StbImplementation.cpp),
// and a picture it gives is within the limits and whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Scripts/Online/Community/ThumbnailJpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto picture =
        rubble::thumbnail::decodeJpeg(std::string_view(reinterpret_cast<const char*>(data), size));
    if (picture &&
        (size > rubble::thumbnail::kMaxJpegBytes || picture->width <= 0 || picture->height <= 0 ||
         picture->width > rubble::thumbnail::kMaxSide || picture->height > rubble::thumbnail::kMaxSide ||
         picture->rgba.size() != std::size_t(picture->width) * std::size_t(picture->height) * 4))
        std::abort();
    return 0;
}
