#include "game/Scripts/Online/Community/ThumbnailJpeg.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace rubble::thumbnail {

namespace {

// The qualities tried, best first: a level of a few plain shapes fits at the first.
constexpr int kQualities[] = {85, 70, 55, 40, 25, 10};

void appendBytes(void* context, void* data, int size) {
    if (size > 0)
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

}  // namespace

std::optional<std::string> encodeJpeg(const ThumbnailImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3)
        return std::nullopt;
    for (const int quality : kQualities) {
        std::string jpeg;
        jpeg.reserve(kMaxJpegBytes);
        if (!stbi_write_jpg_to_func(appendBytes, &jpeg, image.width, image.height, 3, image.rgb.data(),
                                    quality))
            return std::nullopt;
        if (jpeg.size() <= kMaxJpegBytes) return jpeg;
    }
    return std::nullopt;
}

std::optional<DecodedPicture> decodeJpeg(std::string_view bytes) {
    // The start-of-image marker first: the decoder is asked about JPEGs only, never another format.
    if (bytes.size() < 4 || bytes.size() > kMaxJpegBytes || std::uint8_t(bytes[0]) != 0xFF ||
        std::uint8_t(bytes[1]) != 0xD8)
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The frame's size is read before any pixel is, so that a large picture costs nothing.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    int w = 0, h = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    DecodedPicture picture;
    if (w == width && h == height) {
        picture.width = w;
        picture.height = h;
        picture.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    }
    stbi_image_free(pixels);
    if (picture.rgba.empty()) return std::nullopt;
    return picture;
}

}  // namespace rubble::thumbnail
