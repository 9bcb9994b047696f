// The --ads option chooses how the house adverts behave.
#include <gtest/gtest.h>

#include "app/cli/CommandLine.h"

namespace rubble {
namespace {

TEST(CommandLine, AdsTakesFillNoneOrFail) {
    for (const char* mode : {"fill", "none", "fail"}) {
        ParseResult r = parseCommandLine({"--ads", mode});
        EXPECT_TRUE(r.error.empty()) << mode;
        EXPECT_EQ(r.options.ads, mode);
    }
    EXPECT_FALSE(parseCommandLine({"--ads", "sometimes"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--ads"}).error.empty());
    EXPECT_FALSE(parseCommandLine({}).options.ads.has_value());  // the game then fills
}

}  // namespace
}  // namespace rubble
