#pragma once
// The check of an uploaded level's thumbnail: a small baseline or progressive JPEG the game renders of the
// level standing. The server stores it as it came and serves it to the community list, so it must be what it
// says: the JPEG markers in order from the start-of-image to the end-of-image, a frame header within the size
// limits, nothing after the end.
#include <cstddef>
#include <string_view>

namespace rubble::server {

inline constexpr std::size_t kMaxThumbnailBytes = 16 * 1024;
inline constexpr int kMaxThumbnailSide = 256;

enum class ThumbnailVerdict { Accepted, TooLarge, NotJpeg };

ThumbnailVerdict checkThumbnail(std::string_view bytes);

}  // namespace rubble::server
