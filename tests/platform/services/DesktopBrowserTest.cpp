/*
 * Checks which links the desktop browser accepts and what becomes of an accepted one: it goes to a
 * launcher or is only logged. The fixture hides the real display variables and replaces the
 * launcher with a callback that records into launched, so the links never reach a real browser. A
 * test that wants a display sets one of the variables itself before it opens a link.
 */
#include "platform/services/browser/DesktopBrowser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/services/ServiceTest.h"

using eng::DesktopBrowser;

namespace {

/// Sets or clears the display variables for one test and restores them after.
class DesktopBrowserTest : public services_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Both values are saved before they are cleared; the other way round the real display
        // would be lost for the tests that follow in this process.
        Save("DISPLAY", display);
        Save("WAYLAND_DISPLAY", wayland);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        Restore("DISPLAY", display);
        Restore("WAYLAND_DISPLAY", wayland);
        ServiceTest::TearDown();
    }

    DesktopBrowser Recording() {
        // The launcher captures this, so the returned browser must not be used after the fixture
        // is gone.
        return DesktopBrowser([this](const std::string& url) {
            launched.push_back(url);
            return true;
        });
    }

    std::vector<std::string> launched;

private:
    static void Save(const char* name, std::optional<std::string>& out) {
        const char* v = std::getenv(name);
        // An unset variable leaves out empty, which Restore needs to tell it from one set to an
        // empty string. The text is copied because the pointer from getenv may not survive a later
        // setenv.
        if (v) out = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> display;
    std::optional<std::string> wayland;
};

}  // namespace

TEST_F(DesktopBrowserTest, OnlyWebAndStoreLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is compared without regard to case but must stand at the very start: a leading
    // space, a missing scheme or a bare "https:" is refused.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://example.com", true},
        {"market://details?id=com.quorvin.merge", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x", false},
        {"-h", false},
        {"https:", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopBrowser::IsAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST_F(DesktopBrowserTest, FileUrlIsRefusedWithALoggedReason) {
    // A display is present here, so an empty launched list must come from the refused scheme and
    // not from a missing screen.
    setenv("DISPLAY", ":0", 1);
    auto browser = Recording();
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(browser.OpenInAppBrowser("file:///tmp/x.html", {.pageTitle = "Policy"}));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "\"file:\" is not allowed"));
}

TEST_F(DesktopBrowserTest, WithoutADisplayTheLinkIsLoggedInstead) {
    auto browser = Recording();
    // Logging the link counts as handling it, hence true although nothing is launched. The page
    // title goes into the message.
    EXPECT_TRUE(browser.OpenInAppBrowser("https://example.com/terms", {.pageTitle = "Terms"}));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "no display; would open Terms https://example.com/terms"));
}

TEST_F(DesktopBrowserTest, WithADisplayTheLauncherGetsTheUrl) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    auto browser = Recording();
    EXPECT_TRUE(browser.OpenURL("https://example.com/privacy"));
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/privacy"}));
}

// The desktop has no app store: a store link is said at info level, never launched or warned.
TEST_F(DesktopBrowserTest, AStoreLinkIsLoggedInstead) {
    // With a display set, the message checked below can only be about the missing app store.
    setenv("DISPLAY", ":0", 1);
    auto browser = Recording();
    EXPECT_TRUE(browser.OpenURL("market://details?id=com.quorvin.merge"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info,
                                   "no app store on the desktop; would open link market://details?id=com.quorvin.merge"));
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Warning, "Browser"));
}
