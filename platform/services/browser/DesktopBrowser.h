#pragma once
// Desktop links: only http, https and market URLs are opened, with `xdg-open` started through
// posix_spawn (no shell); anything else ("file:", "javascript:", ...) is refused with a logged
// reason. Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the link is logged instead,
// and so is a store link (market:): a desktop has no app store to open it.
#include <functional>
#include <string>

#include "platform/services/browser/BrowserService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopBrowser final : public BrowserService {
public:
    /// Starts the opener for a URL; false when it could not be started.
    using Launcher = std::function<bool(const std::string& url)>;

    /// The default launcher runs xdg-open.
    DesktopBrowser();
    /// A launcher of the test's own in place of xdg-open.
    explicit DesktopBrowser(Launcher launcher);

    bool OpenURL(const std::string& url) override;
    bool OpenInAppBrowser(const std::string& url, const BrowserOptions& options) override;
    void WaitIdle() override;

    /// True for http:, https: and market: URLs (scheme in any letter case).
    static bool IsAllowedUrl(const std::string& url);
    /// True when DISPLAY or WAYLAND_DISPLAY is set and not empty.
    static bool HasDisplay();

private:
    bool Open(const std::string& url, const char* what);
    bool SpawnXdgOpen(const std::string& url);

    Launcher launcher_;
    Worker reaper_;  // waits for the opener processes so none is left a zombie
};

}  // namespace eng
