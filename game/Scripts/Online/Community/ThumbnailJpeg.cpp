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

std::size_t at16(std::string_view b, std::size_t i) {
    return std::size_t(std::uint8_t(b[i])) << 8 | std::uint8_t(b[i + 1]);
}

// Huffman tables: each with at most 256 codes (the decoder's arrays hold that many), filling the segment.
bool tablesFit(std::string_view segment) {
    while (!segment.empty()) {
        if (segment.size() < 17 || (std::uint8_t(segment[0]) >> 4) > 1 || (std::uint8_t(segment[0]) & 15) > 3)
            return false;
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += std::uint8_t(segment[i]);
        if (codes > 256 || segment.size() < 17 + codes) return false;
        segment.remove_prefix(17 + codes);
    }
    return true;
}

// Quantisation tables: 64 values of 8 or 16 bits each, filling the segment.
bool quantisersFit(std::string_view segment) {
    while (!segment.empty()) {
        const int precision = std::uint8_t(segment[0]) >> 4;
        const std::size_t size = 1 + 64 * std::size_t(precision + 1);
        if (precision > 1 || (std::uint8_t(segment[0]) & 15) > 3 || segment.size() < size) return false;
        segment.remove_prefix(size);
    }
    return true;
}

// A baseline frame of 8-bit samples, one or three components, within the size limits.
bool frameFits(std::string_view segment, int& components) {
    if (segment.size() < 6 || std::uint8_t(segment[0]) != 8) return false;
    const std::size_t height = at16(segment, 1), width = at16(segment, 3);
    components = std::uint8_t(segment[5]);
    if (height == 0 || width == 0 || height > std::size_t(kMaxSide) || width > std::size_t(kMaxSide) ||
        (components != 1 && components != 3) || segment.size() != 6 + 3 * std::size_t(components))
        return false;
    for (int c = 0; c < components; ++c) {
        const std::uint8_t sampling = std::uint8_t(segment[7 + 3 * c]),
                           table = std::uint8_t(segment[8 + 3 * c]);
        if ((sampling >> 4) < 1 || (sampling >> 4) > 2 || (sampling & 15) < 1 || (sampling & 15) > 2 ||
            table > 3)
            return false;
    }
    return true;
}

// What the game's encoder writes and nothing else: one baseline frame and one scan, every segment whole and
// within the file, the end-of-image marker last. The decoder is shown nothing else, so that it walks only
// the paths such a file takes (a progressive or odd file is refused before it is read).
bool isPlainBaselineJpeg(std::string_view b) {
    std::size_t i = 2;  // after the start-of-image marker
    int components = 0;
    while (i + 4 <= b.size()) {
        if (std::uint8_t(b[i]) != 0xFF) return false;
        const std::uint8_t marker = std::uint8_t(b[i + 1]);
        const std::size_t length = at16(b, i + 2);
        if (length < 2 || i + 2 + length > b.size()) return false;
        const std::string_view segment = b.substr(i + 4, length - 2);
        i += 2 + length;
        if (marker == 0xC0) {
            if (components || !frameFits(segment, components)) return false;
        } else if (marker == 0xC4) {
            if (!tablesFit(segment)) return false;
        } else if (marker == 0xDB) {
            if (!quantisersFit(segment)) return false;
        } else if (marker == 0xDD) {
            if (length != 4) return false;
        } else if (marker == 0xDA) {
            const std::size_t scanned = segment.empty() ? 0 : std::uint8_t(segment[0]);
            if (!components || scanned < 1 || scanned > std::size_t(components) || length != 6 + 2 * scanned)
                return false;
            // The entropy-coded data: a 0xFF in it is followed by a stuffed zero or a restart marker, until
            // the end-of-image marker, which ends the file.
            for (; i + 1 < b.size(); ++i) {
                if (std::uint8_t(b[i]) != 0xFF) continue;
                const std::uint8_t next = std::uint8_t(b[i + 1]);
                if (next == 0xD9) return i + 2 == b.size();
                if (next != 0x00 && (next < 0xD0 || next > 0xD7)) return false;
                ++i;
            }
            return false;
        } else if (!(marker >= 0xE0 && marker <= 0xEF) && marker != 0xFE) {
            return false;  // another kind of frame, or a marker a plain picture has no use for
        }
    }
    return false;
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
    // The decoder sees a JPEG of the encoder's plain form only, never another format: it trusts a file's
    // tables further than a reply from outside deserves.
    if (bytes.size() < 4 || bytes.size() > kMaxJpegBytes || std::uint8_t(bytes[0]) != 0xFF ||
        std::uint8_t(bytes[1]) != 0xD8 || !isPlainBaselineJpeg(bytes))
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
