#include "tools/spritegen/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rubble::spritegen {

bool writePng(const Canvas& canvas, const std::string& path) {
    const std::vector<std::uint8_t> bytes = canvas.toRgba8();
    stbi_write_png_compression_level = 9;  // smaller committed files; speed does not matter here
    const int stride = canvas.size() * 4;
    return stbi_write_png(path.c_str(), canvas.size(), canvas.size(), 4, bytes.data(), stride) != 0;
}

}  // namespace rubble::spritegen
