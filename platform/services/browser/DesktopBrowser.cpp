/*
 * Turns a link into an xdg-open process or a log line. Both public openers go through Open, which
 * checks the scheme, then the display, then the market scheme, and reaches the launcher only for
 * http and https. The default launcher returns once the process has started and leaves the wait
 * for its exit to reaper_. A true result therefore also covers links that were only logged, and
 * does not tell whether xdg-open succeeded.
 */
#include "platform/services/browser/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/engine/core/Log.h"

extern char** environ;

namespace eng {
namespace {

/// The scheme of a URL in lower case; empty when it has none.
std::string SchemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // Digits, '+', '-' and '.' count only after the first character, so "1http:" has no
        // scheme.
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

}  // namespace

DesktopBrowser::DesktopBrowser() : reaper_("Browser") {
    launcher_ = [this](const std::string& url) { return SpawnXdgOpen(url); };
}

DesktopBrowser::DesktopBrowser(Launcher launcher) : launcher_(std::move(launcher)), reaper_("Browser") {}

bool DesktopBrowser::IsAllowedUrl(const std::string& url) {
    std::string scheme = SchemeOf(url);
    // Something must follow the colon: "https:" has 6 characters, which is not more than 5 + 1, so
    // it is refused.
    return (scheme == "http" || scheme == "https" || scheme == "market") && url.size() > scheme.size() + 1;
}

bool DesktopBrowser::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool DesktopBrowser::OpenURL(const std::string& url) { return Open(url, "link"); }

bool DesktopBrowser::OpenInAppBrowser(const std::string& url, const BrowserOptions& options) {
    return Open(url, options.pageTitle.empty() ? "page" : options.pageTitle.c_str());
}

bool DesktopBrowser::Open(const std::string& url, const char* what) {
    if (!IsAllowedUrl(url)) {
        std::string scheme = SchemeOf(url);
        Log::Warningf("Browser: refused to open \"{}\": {}", url,
                      scheme.empty() ? std::string("no URL scheme")
                                     : "the scheme \"" + scheme + ":\" is not allowed (only http, https, market)");
        return false;
    }
    if (!HasDisplay()) {
        Log::Infof("Browser: no display; would open {} {}", what, url);
        return true;
    }
    if (SchemeOf(url) == "market") {
        Log::Infof("Browser: no app store on the desktop; would open {} {}", what, url);
        return true;
    }
    Log::Infof("Browser: opening {} {}", what, url);
    return launcher_(url);
}

bool DesktopBrowser::SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror below.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warningf("Browser: cannot start xdg-open: {}", std::strerror(rc));
        return false;
    }
    // The exit is awaited on the worker so the caller does not block while the opener runs.
    reaper_.Post([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated; after another failure status stays 0
        // and no warning follows.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warningf("Browser: xdg-open ended with status {}", WEXITSTATUS(status));
    });
    return true;
}

void DesktopBrowser::WaitIdle() { reaper_.WaitIdle(); }

}  // namespace eng
