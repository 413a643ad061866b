#include "support/ResetAll.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SharedPreferences.h"
#include "platform/engine/WallClock.h"
#include "platform/physics/Physics.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipelineSettings.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Localization.h"

namespace testing_support {

void ResetAll() {
    eng::Services::Reset();
    eng::Log::Reset();
    eng::Application::Reset();
    eng::WallClock::Release();
    eng::PlayerPrefs::ResetForTests();
    eng::SharedPreferences::ResetForTests();
    eng::Physics::ResetForTests();
    eng::Random::Reset();
    eng::Screen::Reset();
    eng::QualitySettings::Reset();
    eng::RenderPipelineSettings::Reset();
    eng::Localization::Reset();
}

}  // namespace testing_support
