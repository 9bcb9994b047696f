// Outside text checked before it names a file, and escaped before it reaches a label or the log.
#include <gtest/gtest.h>

#include "engine/services/DataFolder.h"
#include "engine/services/PlainText.h"

namespace rubble {
namespace {

TEST(PlainText, AcceptsOnlyValidUtf8WithoutControlCharacters) {
    const std::pair<std::string, bool> cases[] = {
        {"Tower 2", true},
        {"r\xC3\xA9mi \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // é, €, an emoji
        {"", true},
        {"esc\x1b[2J", false},
        {"a\rb", false},
        {"tab\there", false},
        {std::string("nul\0", 4), false},
        {"del\x7F", false},
        {"c1\xC2\x85", false},        // U+0085, a control character in UTF-8
        {"bad\xff", false},           // no UTF-8 byte
        {"\xC3", false},              // cut sequence
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(isPlainText(text), plain) << printableText(text);
        // The data folder takes the same names, and no other (it refuses a few more: slashes, "..").
        if (!text.empty()) EXPECT_EQ(DataFolder::isValidName(text), plain) << printableText(text);
    }
}

TEST(PlainText, PrintsControlsAndBrokenBytesEscapedAndCutsLongText) {
    EXPECT_EQ(printableText("esc\x1b[2Jclear\x01"), "esc\\x1b[2Jclear\\x01");
    EXPECT_EQ(printableText("a\r\nb\\c"), "a\\x0d\\x0ab\\\\c");
    EXPECT_EQ(printableText("bad\xff\xC3\xA9"), "bad\\xff\xC3\xA9");
    EXPECT_EQ(printableText("c1\xC2\x85!"), "c1\\xc2\\x85!");
    EXPECT_EQ(printableText(std::string(300, 'x'), 10), std::string(10, 'x') + "...");
    EXPECT_TRUE(isPlainText(printableText(std::string("\x00\x1f\x7f\xff\xC3", 5))));
}

}  // namespace
}  // namespace rubble
