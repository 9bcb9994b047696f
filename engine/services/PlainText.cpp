/*
 * Decodes UTF-8 one sequence at a time, both to check that text is valid and free of control
 * characters and to escape text that is not. The two share one decoder and one control test, so
 * text that passes the check is altered by the escaping only where it holds a backslash or is cut.
 */
#include "engine/services/PlainText.h"

namespace rubble {

namespace {

// The length of the valid UTF-8 sequence at the start of `text` and its code point, or 0 when it is not one.
std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
        // U+00E9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // `min` refuses overlong forms: C0 80 would decode to 0, which a single byte already covers.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

bool isPlainText(std::string_view text) {
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8Sequence(text, c);
        if (n == 0 || isControl(c)) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string printableText(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    // The cut may fall inside a sequence, whose remaining bytes then come out as \xNN.
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size() + 3);
    while (!text.empty()) {
        char32_t c = 0;
        std::size_t n = utf8Sequence(text, c);
        if (n == 0 || isControl(c)) {
            // An invalid byte is escaped alone, so decoding starts again at the next one; a valid
            // control character is escaped whole, U+0085 as \xc2\x85.
            n = n == 0 ? 1 : n;
            for (std::size_t i = 0; i < n; ++i) {
                const auto b = static_cast<unsigned char>(text[i]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            }
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    if (cut) out += "...";
    return out;
}

}  // namespace rubble
