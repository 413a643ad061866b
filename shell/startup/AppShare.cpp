/*
 * Replaces the whole share state in one call; the messenger text falls back to the message, so it
 * is empty only when both are.
 */
#include "shell/startup/AppShare.h"

void AppShare::Keep(const std::string& imagePath, const std::string& analyticsName, const std::string& message,
                    const std::string& fbMsgrMessage, const Quorvin::SDK::Analytics::AnalyticsParams& moreAnalytics) {
    imagePath_ = imagePath;
    analyticsName_ = analyticsName;
    message_ = message;
    fbMsgrMessage_ = fbMsgrMessage.empty() ? message : fbMsgrMessage;
    moreAnalytics_ = moreAnalytics;
}
