// The game's two online options: the server's base address (HTTPS only) and the authority file it trusts.
#include <gtest/gtest.h>

#include "app/cli/CommandLine.h"

namespace rubble {
namespace {

TEST(OnlineOptions, TakeAnHttpsAddressAndACaFile) {
    auto ok = parseCommandLine({"--server", "https://127.0.0.1:8443", "--server-ca", "certs/ca.pem"});
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.server, "https://127.0.0.1:8443");
    EXPECT_EQ(ok.options.serverCa, "certs/ca.pem");
    EXPECT_FALSE(parseCommandLine({}).options.server);

    const std::vector<std::string> bad[] = {{"--server"},
                                            {"--server", "http://127.0.0.1:8443"},
                                            {"--server", "https://"},
                                            {"--server", "127.0.0.1"},
                                            {"--server-ca"}};
    for (const auto& args : bad) EXPECT_FALSE(parseCommandLine(args).error.empty()) << args.back();
}

}  // namespace
}  // namespace rubble
