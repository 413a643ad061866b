#pragma once
// A notification provider for tests: answers the stages it was given and records the sources
// asked for.
#include <optional>
#include <string>
#include <vector>

#include "sdk/foundation/components/INotificationProvider.h"

namespace testing_support {

class FakeNotificationProvider : public Quorvin::SDK::INotificationProvider {
public:
    using RequestStage = Quorvin::SDK::RequestStage;

    /// What GetRequestStage answers; none: the default passed in.
    std::optional<RequestStage> configuredStage;
    RequestStage disabledStage = RequestStage::Disabled;
    RequestStage defaultStage = RequestStage::GateClose;
    RequestStage lastStageForTracking = RequestStage::AfterPetJumpLevel;
    std::vector<std::string> sources;

    RequestStage GetRequestStage(std::string_view source, RequestStage fallback) override {
        sources.emplace_back(source);
        return configuredStage.value_or(fallback);
    }
    RequestStage GetDisabledStage() override { return disabledStage; }
    RequestStage GetDefaultRequestStage() override { return defaultStage; }
    RequestStage GetLastStageForTracking() override { return lastStageForTracking; }
};

}  // namespace testing_support
