// The account screen against a scripted server on loopback with real TLS: registration form, registration
// replies, the profile and the stored user id.
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/game/Online/OnlineFixture.h"

namespace rubble::testing {
namespace {

// Drives the account screen and checks which panel ends up active, what its texts say and what
// remains in the ONLINE_UID preference. A test scripts the replies first, then opens the scene,
// waits for the expected panel and reads the widgets after that. The scene asks "/" for the status
// before anything else. An open server leads to a lookup of the stored id, or to the registration
// form when there is no id or the server does not know it. The helpers cover the form's path: open
// it, type a name, click.
class AccountScreen : public OnlineFixture {
  protected:
    PreferenceStore& prefs() { return Services::of(engine).prefs(); }
    // Opens the account screen with an open server and no stored user: the registration form.
    void openForm() {
        // Scripted before the scene opens, because the screen sends its status request as it
        // starts.
        server.reply("/", "status: open");
        open("OnlineAccount");
        ASSERT_TRUE(frameUntilActive("RegisterPanel"));
        frames(1);  // the form's Start
    }
    // The button follows the text within setText itself: callers read registerEnabled() or click
    // straight afterwards, with no frame between.
    void type(const std::string& name) {
        engine.find("inputField")->getComponent<InputField>()->setText(name);
    }
    bool registerEnabled() { return object("registerButton").getComponent<Button>()->interactable(); }
    // The name must have 6 to 24 UTF-16 units, the range in which the button can be clicked.
    void registerAs(const std::string& name) {
        type(name);
        object("registerButton").getComponent<Button>()->click();
    }
};

TEST_F(AccountScreen, RegisterButtonFollowsTheNameLength) {
    openForm();
    EXPECT_TRUE(active("BeforeRegister"));
    EXPECT_FALSE(active("AfterRegister"));
    EXPECT_FALSE(registerEnabled());
    // Lengths count UTF-16 code units, as the player's text box does.
    const std::pair<std::string, bool> cases[] = {
        {"abcde", false},
        {"abcdef", true},
        {std::string(24, 'x'), true},
        {std::string(25, 'x'), false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false},         // 5 characters, 10 bytes
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},  // 6 characters
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // 3 emoji, 6 units
        {"", false},
    };
    // The cases sit on both sides of each limit: 5 and 6, 24 and 25. An emoji takes 4 bytes in
    // UTF-8 but 2 UTF-16 units, so three of them make exactly 6.
    for (const auto& [name, enabled] : cases) {
        type(name);
        EXPECT_EQ(registerEnabled(), enabled) << name;
    }
}

TEST_F(AccountScreen, RegistrationRepliesShowTheirResult) {
    // What each reply shows, the picture, and the id it stores (none: the earlier id stays).
    struct Case {
        int status;
        std::string body;
        std::string text;
        std::string sprite;
        std::string storedId;
    };
    // The server issues ids of 32 lower-case hex digits; an id of any other shape is refused, not stored.
    const std::string id7 = "7777777777777777777777777777777a";
    // Differs from id7, so the second success shows that a new id replaces the old one.
    const std::string id8 = "88888888888888888888888888888888";
    // The order matters, since the rows share one preference store: after the second success, the
    // failing rows expect id8 and so show that a failure neither clears nor replaces it. The name
    // ends at the next slash ("bob_2/more" gives bob_2), a line end after "qota_exceeded" already
    // makes the reply an unknown one, and status 500 outranks a body that reads as a success.
    const Case cases[] = {
        {200, "success:" + id7 + "/bob", "Successfuly registered as bob", "registerSuccess", id7},
        {200, "success:" + id8 + "/bob_2/more", "Successfuly registered as bob_2", "registerSuccess", id8},
        {200, "failed:qota_exceeded", "You can't register today due to high demand, try again tomorrow.",
         "registerFail", id8},
        {200, "failed:qota_exceeded\n", "Failed to register, try again later.", "registerFail", id8},
        {200, "failed:username_already_exists", "This username is already taken.", "registerFail", id8},
        {200, "failed:invalid_username", "Failed to register, try again later.", "registerFail", id8},
        {200, "success:" + id7, "Failed to register, try again later.", "registerFail", id8},
        {200, "success:/bob", "Failed to register, try again later.", "registerFail", id8},
        {200, "success:7/bob", "Failed to register, try again later.", "registerFail", id8},
        {200, "no colon at all", "Failed to register, try again later.", "registerFail", id8},
        {200, "", "Failed to register, try again later.", "registerFail", id8},
        {500, "success:" + id7 + "/bob", "Failed to connect.", "registerFail", id8},
    };
    // Once an id is stored the screen looks it up first; the server does not know it, so the form comes back.
    server.reply("/get_user.php", "failed:unknown_user");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply("/create_user.php", c.body, c.status);
        // Loads the scene afresh, so the result panel of the previous reply is gone before the
        // next name is typed.
        openForm();
        // Not the name in the replies: the "bob" in the result text must come from the server's
        // answer, not from the input field.
        registerAs("bob_the_builder");
        // Read before a frame has run, so the click itself must have shown the loading panel.
        EXPECT_TRUE(active("PanelLoading"));
        ASSERT_TRUE(frameUntilActive("AfterRegister"));
        EXPECT_FALSE(active("PanelLoading"));
        EXPECT_FALSE(active("BeforeRegister"));
        EXPECT_EQ(text("AfterRegisterText"), c.text);
        EXPECT_EQ(object("AfterRegisterImage").getComponent<Image>()->sprite, c.sprite);
        EXPECT_EQ(prefs().getString("ONLINE_UID"), c.storedId);
    }
}

TEST_F(AccountScreen, NamesReachTheServerWhole) {
    server.reply("/create_user.php", "failed:invalid_username");
    // Characters with a meaning in a query string: unescaped, "bob&uid=1" would arrive as the two
    // parameters username=bob and uid=1.
    const std::string names[] = {"bob&uid=1",       "a=b=c=d",   "bob#tag",   "100%_sure",
                                 "r\xC3\xA9mi_bob", "two words", "plus+sign", "' OR 1=1 --"};
    for (const std::string& name : names) {
        openForm();
        registerAs(name);
        ASSERT_TRUE(frameUntilActive("AfterRegister"));
    }
    std::vector<std::string> received;
    for (const auto& r : server.received())
        if (r.path == "/create_user.php") {
            EXPECT_EQ(r.params.size(), 1u);
            received.push_back(r.params.count("username") ? r.params.find("username")->second : "<none>");
        }
    // Compares number and order as well: one request for each name, in the order typed.
    EXPECT_EQ(received, std::vector<std::string>(std::begin(names), std::end(names)));
}

TEST_F(AccountScreen, AStoredUserShowsTheProfile) {
    prefs().setString("ONLINE_UID", "abc123");
    server.reply("/", "status: open");
    // The count is read as a number, so 007 shows as 7, and "none" is replaced by a phrase that
    // begins with a space.
    server.reply("/get_user.php", "success:\nUSERNAME=bob\nNB_UPLOADS=007\nLAST_UPLOAD=none\n");
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("UploadPanel"));
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_FALSE(active("RegisterPanel"));
    EXPECT_EQ(text("UsernameDisplay"), "bob");
    EXPECT_EQ(text("NbUploadDisplay"), "7");
    EXPECT_EQ(text("LastUploadDisplay"), " no recent upload");
    const auto received = server.received();
    // The status check and then the lookup, with nothing sent in between.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].path, "/get_user.php");
    EXPECT_EQ(received[1].params.find("uid")->second, "abc123");

    // Spaces instead of line ends and another order of the fields: values are found by their key,
    // not by their place.
    server.reply("/get_user.php", "success:USERNAME=alice_2000 LAST_UPLOAD=castle_3 NB_UPLOADS=12");
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("UploadPanel"));
    EXPECT_EQ(text("UsernameDisplay"), "alice_2000");
    EXPECT_EQ(text("NbUploadDisplay"), "12");
    EXPECT_EQ(text("LastUploadDisplay"), "castle_3");
}

TEST_F(AccountScreen, AnUnknownIdLeadsToTheFormAndStaysStored) {
    prefs().setString("ONLINE_UID", "gone");
    server.reply("/", "status: open");
    server.reply("/get_user.php", "failed:unknown_user");
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("RegisterPanel"));
    EXPECT_FALSE(active("UploadPanel"));
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_TRUE(logged("failed:unknown_user"));
    // The id outlives the refusal, so the next opening looks it up again.
    EXPECT_EQ(prefs().getString("ONLINE_UID"), "gone");
}

TEST_F(AccountScreen, AFailedLookupShowsTheFailurePanel) {
    prefs().setString("ONLINE_UID", "abc123");
    server.reply("/", "status: open");
    server.reply("/get_user.php", "oops", 500);
    open("OnlineAccount");
    // A failed request is not an unknown user: it must not lead to the form, where registering
    // would replace the stored id.
    ASSERT_TRUE(frameUntilActive("messageFailPanel"));
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_TRUE(logged("Page failed to load"));
    EXPECT_EQ(prefs().getString("ONLINE_UID"), "abc123");
}

TEST_F(AccountScreen, StatusOutcomesComeFirst) {
    prefs().setString("ONLINE_UID", "abc123");
    server.reply("/", "status: maintenance");
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("messageMaintenancePanel"));
    EXPECT_FALSE(active("loadingPanel"));

    // The words are matched with their case: "Status: Open" does not count as open.
    server.reply("/", "Status: Open");
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("messageFailPanel"));
    // Longer than the 4.1 s after which the button shows below, so its absence is not a matter of
    // waiting too briefly.
    seconds(4.5);
    EXPECT_FALSE(active("tryAgainButton"));

    // Now the connection itself fails, and this is the failure that offers another try.
    pointAt(nothingListening());
    open("OnlineAccount");
    ASSERT_TRUE(frameUntilActive("messageFailPanel"));
    seconds(4.1);
    EXPECT_TRUE(active("tryAgainButton"));
    for (const auto& r : server.received()) EXPECT_EQ(r.path, "/");  // no lookup without an open server
}

}  // namespace
}  // namespace rubble::testing
