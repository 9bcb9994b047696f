#include "app/scenario/FontMetrics.h"

#include <fstream>
#include <iterator>

#ifdef __EMSCRIPTEN__
// The browser build's stb library holds only the image parts: the font reader is compiled here, for this
// file alone.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#endif
#include <stb_truetype.h>

namespace rubble {

namespace {

// The next code point of UTF-8 text (a broken byte reads as itself).
unsigned nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    unsigned cp = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
    while (more-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

}  // namespace

FontMetrics::FontMetrics(const std::string& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.empty()) return;
    auto* info = new stbtt_fontinfo;
    if (stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
        delete info;
        return;
    }
    font_ = info;
}

FontMetrics::~FontMetrics() {
    delete static_cast<stbtt_fontinfo*>(font_);
}

float FontMetrics::width(std::string_view text, float pixelSize) const {
    if (!font_) return 0.6f * pixelSize * float(text.size());
    auto* info = static_cast<stbtt_fontinfo*>(font_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelSize);
    int advance = 0;
    for (std::size_t i = 0; i < text.size();) {
        int glyphAdvance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, int(nextCodePoint(text, i)), &glyphAdvance, &bearing);
        advance += glyphAdvance;
    }
    return float(advance) * scale;
}

}  // namespace rubble
