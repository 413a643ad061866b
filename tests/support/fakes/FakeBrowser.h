#pragma once
// Test browser: records every link it is asked to open and answers as told (opened by default).
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/browser/BrowserService.h"

namespace eng {

class FakeBrowser final : public BrowserService {
public:
    struct Opened {
        std::string url;
        bool inApp = false;
        std::string pageTitle;
    };

    bool OpenURL(const std::string& url) override;
    bool OpenInAppBrowser(const std::string& url, const BrowserOptions& options) override;

    /// What the open calls answer.
    void SetOpens(bool opens);
    std::vector<Opened> OpenedLinks() const;

private:
    mutable std::mutex mutex_;
    bool opens_ = true;
    std::vector<Opened> opened_;
};

}  // namespace eng
