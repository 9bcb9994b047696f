#include "tools/spritegen/PngWriter.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// stb's own deflate leaves the pictures about a third larger than zlib's best, and every byte counts in the
// browser build's download: the image data goes through zlib at level 9 (the PNG stays RGBA, row filters
// chosen by stb).
unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, uLong(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rubble::spritegen {

bool writePng(const Canvas& canvas, const std::string& path) {
    const std::vector<std::uint8_t> bytes = canvas.toRgba8();
    const int stride = canvas.size() * 4;
    return stbi_write_png(path.c_str(), canvas.size(), canvas.size(), 4, bytes.data(), stride) != 0;
}

}  // namespace rubble::spritegen
