#pragma once
// Opening links: the platform's URL opener (store pages, web links) and the in-app browser
// package, which shows a page in a web view with a page title.
#include <string>

namespace eng {

/// Display options of the in-app browser; the callers set only the page title.
struct BrowserOptions {
    std::string pageTitle;
};

class BrowserService {
public:
    virtual ~BrowserService() = default;

    /// Opens a link with the platform; false when it was refused.
    virtual bool OpenURL(const std::string& url) = 0;
    /// Opens a link in the in-app browser; false when it was refused.
    virtual bool OpenInAppBrowser(const std::string& url, const BrowserOptions& options) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
