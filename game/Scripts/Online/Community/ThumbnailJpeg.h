#pragma once
// A level's thumbnail as the server keeps it: a JPEG of at most 16 KiB and 256 x 256 pixels. Encoding lowers
// the quality until the picture fits; decoding takes a reply of any shape and gives pixels only for a small
// baseline JPEG within those limits, of the plain form the encoder writes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Scripts/Online/Community/LevelThumbnail.h"

namespace rubble::thumbnail {

inline constexpr std::size_t kMaxJpegBytes = 16 * 1024;
inline constexpr int kMaxSide = 256;

// The picture as a JPEG within the limits, at the best quality that fits; nothing when even the lowest
// does not (or the picture is empty or too large).
std::optional<std::string> encodeJpeg(const ThumbnailImage& image);

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, opaque
};

// The pixels of a JPEG within the limits; nothing for anything else (another format, a progressive or cut
// or broken file, a table out of bounds, a larger picture).
std::optional<DecodedPicture> decodeJpeg(std::string_view bytes);

}  // namespace rubble::thumbnail
