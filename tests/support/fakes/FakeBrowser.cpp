/*
 * Both ways of opening a link append to one list in call order, marked by kind, and return the
 * same settable answer.
 */
#include "support/fakes/FakeBrowser.h"

namespace eng {

bool FakeBrowser::OpenURL(const std::string& url) {
    std::lock_guard lock(mutex_);
    // Recorded whatever the answer is, so a refused link still shows up in OpenedLinks().
    opened_.push_back({url, false, ""});
    return opens_;
}

bool FakeBrowser::OpenInAppBrowser(const std::string& url, const BrowserOptions& options) {
    std::lock_guard lock(mutex_);
    opened_.push_back({url, true, options.pageTitle});
    return opens_;
}

void FakeBrowser::SetOpens(bool opens) {
    std::lock_guard lock(mutex_);
    opens_ = opens;
}

std::vector<FakeBrowser::Opened> FakeBrowser::OpenedLinks() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace eng
