// The online menu's status check against a scripted server on loopback with real TLS.
#include <memory>
#include <optional>

#include "game/Scripts/Online/PannelManagerStart.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

using OnlineMenu = OnlineFixture;

const char* kPanels[] = {"loadingPanel", "messageFailPanel", "messageMaintenancePanel", "messageOkPanel"};

// The one panel shown, or "" when not exactly one is.
std::string shownPanel(const OnlineFixture& f) {
    std::string shown;
    for (const char* p : kPanels)
        if (f.active(p)) {
            if (!shown.empty()) return "";
            shown = p;
        }
    return shown;
}

TEST_F(OnlineMenu, ShowsThePanelTheReplyCallsFor) {
    // Which panel a status reply leads to, and whether the try-again button comes 4 s later.
    struct Case {
        int status;
        std::string body;
        std::string panel;
        bool tryAgain;
    };
    const Case cases[] = {
        {200, "status: open", "messageOkPanel", false},
        {200, "<p>status: open</p>", "messageOkPanel", false},
        {200, "status: open\nstatus: maintenance", "messageMaintenancePanel", false},
        {200, "news... status: maintenance", "messageMaintenancePanel", false},
        {200, "Status: Open", "messageFailPanel", false},
        {200, "STATUS: MAINTENANCE", "messageFailPanel", false},
        {200, "status:open", "messageFailPanel", false},
        {200, "", "messageFailPanel", false},
        {503, "status: open", "messageFailPanel", true},  // an HTTP error is a failure whatever the body
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply("/", c.body, c.status);
        open("OnlineMenu");
        EXPECT_EQ(shownPanel(*this), "loadingPanel");
        EXPECT_FALSE(active("tryAgainButton"));
        ASSERT_TRUE(frameUntilActive(c.panel));
        EXPECT_EQ(shownPanel(*this), c.panel);
        seconds(4.1);
        EXPECT_EQ(active("tryAgainButton"), c.tryAgain);
    }
    // The status request is a plain GET of the base address.
    for (const auto& r : server.received()) {
        EXPECT_EQ(r.path, "/");
        EXPECT_TRUE(r.params.empty());
    }
}

TEST_F(OnlineMenu, NoNetworkFailsAtOnceAndOffersTryAgainFourSecondsLater) {
    pointAt(nothingListening());
    open("OnlineMenu");
    ASSERT_TRUE(frameUntilActive("messageFailPanel", 2));
    EXPECT_FALSE(active("loadingPanel"));
    seconds(3.9);
    EXPECT_FALSE(active("tryAgainButton"));
    seconds(0.2);
    ASSERT_TRUE(active("tryAgainButton"));

    // Try again runs the check from the start: loading panel, button hidden.
    engine.find("tryAgainButton")->getComponent<Button>()->click();
    EXPECT_EQ(shownPanel(*this), "loadingPanel");
    EXPECT_FALSE(active("tryAgainButton"));
    ASSERT_TRUE(frameUntilActive("messageFailPanel", 2));
}

TEST_F(OnlineMenu, AReplyAfterTenSecondsIsAFailureEvenIfOpen) {
    server.reply("/", "status: open", 200, /*held=*/true);
    open("OnlineMenu");
    seconds(9.9);
    EXPECT_EQ(shownPanel(*this), "loadingPanel");
    seconds(0.15);
    EXPECT_EQ(shownPanel(*this), "messageFailPanel");
    server.release();
    for (int i = 0; i < 200; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(shownPanel(*this), "messageFailPanel");  // the late reply is ignored
    seconds(4);
    EXPECT_TRUE(active("tryAgainButton"));
}

TEST_F(OnlineMenu, CheckConnectionIsTrueOnlyWhenOpen) {
    const std::pair<std::string, bool> cases[] = {
        {"status: open", true}, {"status: maintenance", false}, {"status: OPEN", false}, {"", false}};
    open("OnlineMenu");
    auto* manager = engine.find("PannelManagerStart")->getComponent<PannelManagerStart>();
    for (const auto& [body, expected] : cases) {
        SCOPED_TRACE(body);
        server.reply("/", body);
        auto result = std::make_shared<std::optional<bool>>();
        manager->startCoroutine(manager->CheckConnection(result));
        for (int i = 0; i < 5000 && !result->has_value(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ(**result, expected);
        EXPECT_EQ(PannelManagerStart::CheckConnectionSync(), expected);
    }
    pointAt(nothingListening());
    EXPECT_FALSE(PannelManagerStart::CheckConnectionSync());
}

}  // namespace
}  // namespace rubble::testing
