#include "server/ThumbnailCheck.h"

namespace rubble::server {

namespace {

int byteAt(std::string_view b, std::size_t i) {
    return static_cast<unsigned char>(b[i]);
}

int word(std::string_view b, std::size_t i) {
    return byteAt(b, i) << 8 | byteAt(b, i + 1);
}

}  // namespace

ThumbnailVerdict checkThumbnail(std::string_view b) {
    if (b.size() > kMaxThumbnailBytes) return ThumbnailVerdict::TooLarge;
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return ThumbnailVerdict::NotJpeg;
    // Marker segments up to the start of scan, each with its length; the frame header (SOF0..SOF2) gives the
    // size. After the scan header comes entropy-coded data, which ends at the end-of-image marker.
    bool sized = false;
    std::size_t at = 2;
    for (;;) {
        if (at + 4 > b.size() || byteAt(b, at) != 0xFF) return ThumbnailVerdict::NotJpeg;
        const int marker = byteAt(b, at + 1);
        const std::size_t length = static_cast<std::size_t>(word(b, at + 2));
        if (length < 2 || at + 2 + length > b.size()) return ThumbnailVerdict::NotJpeg;
        if (marker >= 0xC0 && marker <= 0xC2) {
            if (length < 8) return ThumbnailVerdict::NotJpeg;
            const int height = word(b, at + 5), width = word(b, at + 7);
            if (width < 1 || height < 1) return ThumbnailVerdict::NotJpeg;
            if (width > kMaxThumbnailSide || height > kMaxThumbnailSide) return ThumbnailVerdict::TooLarge;
            sized = true;
        } else if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
                   marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7)) {
            return ThumbnailVerdict::NotJpeg;  // a coding the game never writes, or a marker out of place
        }
        at += 2 + length;
        if (marker == 0xDA) break;
    }
    if (!sized) return ThumbnailVerdict::NotJpeg;
    // The scan data may hold 0xFF only stuffed (FF 00) or as a restart marker (FF D0..D7); the image ends
    // with FF D9 and nothing after it. A progressive image has more scans, each with its header.
    while (at + 1 < b.size()) {
        if (byteAt(b, at) != 0xFF) {
            ++at;
            continue;
        }
        const int next = byteAt(b, at + 1);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
            at += next == 0xFF ? 1 : 2;
        } else if (next == 0xD9) {
            return at + 2 == b.size() ? ThumbnailVerdict::Accepted : ThumbnailVerdict::NotJpeg;
        } else if (next == 0xC4 || next == 0xDA || next == 0xDB || next == 0xDD) {
            if (at + 4 > b.size()) return ThumbnailVerdict::NotJpeg;
            const std::size_t length = static_cast<std::size_t>(word(b, at + 2));
            if (length < 2 || at + 2 + length > b.size()) return ThumbnailVerdict::NotJpeg;
            at += 2 + length;
        } else {
            return ThumbnailVerdict::NotJpeg;
        }
    }
    return ThumbnailVerdict::NotJpeg;  // no end-of-image
}

}  // namespace rubble::server
