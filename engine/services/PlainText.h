#pragma once
// Text from outside (a server's reply, a file's name) checked before it becomes a file name, and made safe
// before it reaches the screen or the log: valid UTF-8 without control characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace rubble {

// Valid UTF-8 (no overlong forms, no surrogates) without control characters (U+0000-U+001F, U+007F-U+009F).
bool isPlainText(std::string_view text);

// `text` with every control character and every byte that is not valid UTF-8 written as \xNN (and "\" as
// "\\"), cut after `maxBytes` bytes of the input with "..." added: safe for a log line or a label.
std::string printableText(std::string_view text, std::size_t maxBytes = 200);

}  // namespace rubble
