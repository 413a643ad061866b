#pragma once
// The application root's share state, a part of AppManager. Dormant: nothing shares; InitShare
// keeps the values and the root's getters read them. Main thread.
#include <string>

#include "sdk/foundation/tracking/AnalyticsParams.h"

class AppShare {
public:
    /// Keeps the values; an empty Messenger message takes the message.
    void Keep(const std::string& imagePath, const std::string& analyticsName, const std::string& message,
              const std::string& fbMsgrMessage, const Quorvin::SDK::Analytics::AnalyticsParams& moreAnalytics);

    const std::string& ImagePath() const { return imagePath_; }
    const std::string& Message() const { return message_; }
    const std::string& FbMsgrMessage() const { return fbMsgrMessage_; }
    const std::string& AnalyticsName() const { return analyticsName_; }
    const Quorvin::SDK::Analytics::AnalyticsParams& MoreAnalytics() const { return moreAnalytics_; }

private:
    std::string imagePath_;
    std::string message_;
    std::string fbMsgrMessage_;
    std::string analyticsName_;
    /// Starts empty; nothing sets it.
    std::string lastShareButtonClicked_;
    Quorvin::SDK::Analytics::AnalyticsParams moreAnalytics_;
};
