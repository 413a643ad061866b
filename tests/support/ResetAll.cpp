#include "support/ResetAll.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SharedPreferences.h"
#include "platform/engine/WallClock.h"

namespace testing_support {

void ResetAll() {
    eng::Log::Reset();
    eng::Application::Reset();
    eng::WallClock::Release();
    eng::PlayerPrefs::ResetForTests();
    eng::SharedPreferences::ResetForTests();
}

}  // namespace testing_support
