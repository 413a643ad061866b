#pragma once
// Shared pieces of the animator tests: a controller built from JSON text and a behaviour that
// records the animation events it receives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/time/Time.h"

namespace anim_test {

inline std::shared_ptr<const eng::AnimatorController> Controller(const std::string& json) {
    std::string error;
    auto c = eng::AnimatorController::FromJson(nlohmann::json::parse(json), "test", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

/// One received event: its name, argument and the frame it came in.
struct Received {
    std::string function;
    std::string text;
    int frame;
};

class EventRecorder : public eng::GameBehaviour {
public:
    std::vector<Received> received;
    std::function<void(const eng::AnimationEvent&)> also;

    /// Registers a recording handler for each name.
    void Listen(std::initializer_list<const char*> names) {
        for (const char* n : names)
            RegisterAnimationEvent(n, [this](const eng::AnimationEvent& e) {
                received.push_back({e.functionName, e.stringParameter, eng::Time::FrameCount()});
                if (also) also(e);
            });
    }
    int Count(const std::string& function) const {
        int n = 0;
        for (const auto& r : received) n += r.function == function ? 1 : 0;
        return n;
    }
};

}  // namespace anim_test
