#pragma once
// The widths of text in the interface's font, read from the font file with stb_truetype, so that the
// layout audit measures labels as the painter draws them, with or without a window.
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

class FontMetrics {
  public:
    // Loads the font; when it cannot, widths are estimated from the text's length.
    explicit FontMetrics(const std::string& fontFile);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    bool loaded() const { return font_ != nullptr; }
    // One line's width in pixels at `pixelSize` (the font's height from ascent to descent).
    float width(std::string_view utf8, float pixelSize) const;

  private:
    std::vector<unsigned char> data_;
    void* font_ = nullptr;  // stbtt_fontinfo
};

}  // namespace rubble
