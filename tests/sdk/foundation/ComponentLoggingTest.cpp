/*
 * Checks the log helpers for components, which write lines of the form Class::text [Object] and
 * return the component so that calls can be chained. The tests read the captured log back and
 * compare whole lines, then cover the variant that throws after logging.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "sdk/foundation/components/ComponentLoggingExtensions.h"
#include "support/EngineFixture.h"

using eng::Log;
using eng::LogLevel;
namespace Logging = Quorvin::SDK::Extensions::ComponentLoggingExtensions;

namespace widgets {
class Foo : public eng::GameBehaviour {};
class CrossPromoCarousel : public eng::GameBehaviour {};
}  // namespace widgets

namespace {

class ComponentLoggingTest : public testing_support::EngineFixture {
protected:
    // Demands the level and the complete line, so a wrong prefix or a wrong object name fails
    // where a substring search might pass.
    static bool Logged(LogLevel level, const std::string& line) {
        for (const auto& e : Log::Captured())
            if (e.level == level && e.message == line) return true;
        return false;
    }
};

TEST_F(ComponentLoggingTest, LineNamesClassTextAndObject) {
    auto* foo = eng::SceneObject::Create("Bar")->AddComponent<widgets::Foo>();
    EXPECT_EQ(Logging::LogMessage(foo, "index={0}", 3), foo);
    EXPECT_TRUE(Logged(LogLevel::Info, "Foo::index=3 [Bar]"));
    // Values are formatted by type: a bool becomes "True", not "true" or 1.
    Logging::LogWarning(foo, "{0} and {1}", true, 2.5);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Foo::True and 2.5 [Bar]"));
    Logging::LogError(foo, "plain");
    EXPECT_TRUE(Logged(LogLevel::Error, "Foo::plain [Bar]"));

    // The run-time class names the line, even through a base pointer.
    eng::GameBehaviour* carousel = eng::SceneObject::Create("Carousel")->AddComponent<widgets::CrossPromoCarousel>();
    Logging::LogMessage(carousel, "Closing");
    EXPECT_TRUE(Logged(LogLevel::Info, "CrossPromoCarousel::Closing [Carousel]"));

    // The spelled-out pointer type makes the compiler pick one instance of each template, so a
    // single loop can call all six.
    const std::pair<widgets::Foo* (*)(widgets::Foo*), const char*> fixed[] = {
        {&Logging::LogWakingUp<widgets::Foo>, "WakingUp"},       {&Logging::LogStarting<widgets::Foo>, "Starting"},
        {&Logging::LogEnabling<widgets::Foo>, "Enabling"},       {&Logging::LogInitializing<widgets::Foo>, "Initializing"},
        {&Logging::LogDisabling<widgets::Foo>, "Disabling"},     {&Logging::LogDestroying<widgets::Foo>, "Destroying"},
    };
    for (auto [log, text] : fixed) {
        EXPECT_EQ(log(foo), foo);
        EXPECT_TRUE(Logged(LogLevel::Info, std::string("Foo::") + text + " [Bar]")) << text;
    }
}

TEST_F(ComponentLoggingTest, NullExceptionLogsThenRaisesAndAssertDoesNothing) {
    auto* foo = eng::SceneObject::Create("Bar")->AddComponent<widgets::Foo>();
    try {
        // The error line is logged before the exception leaves. The exception carries only the
        // formatted text, while the log line adds class and object.
        Logging::LogNullException(foo, "missing {0}", "button");
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "missing button");
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "Foo::missing button [Bar]"));

    // Empties the capture, so that any line found afterwards must come from Assert.
    Log::ClearCapture();
    Logging::Assert(foo, false, "never shown");
    EXPECT_TRUE(Log::Captured().empty());
    // Index 1 needs a second argument and only one is given, so formatting throws.
    EXPECT_THROW(Logging::LogMessage(foo, "{1}", 1), eng::FormatException);
}

}  // namespace
