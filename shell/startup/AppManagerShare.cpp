// AppManager: the dormant share state and the empty-image check.
#include "shell/startup/AppManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

void AppManager::InitShare(const std::string& imageFname, const std::string& analyticsEventName,
                           const std::string& message, const std::string& fbMsgrMessage,
                           const AnalyticsParams& extraAnalytics) {
    CrashlyticsLog(std::string(kCrashTag) + "InitShare ~ " + analyticsEventName);
    shareImagePath = GetShareImagePath(imageFname);
    shareAnalyticsName = analyticsEventName;
    shareMessage = message;
    shareFbMsgrMessage = fbMsgrMessage.empty() ? message : fbMsgrMessage;
    moreAnalytics = extraAnalytics;
}

std::string AppManager::GetShareImagePath(const std::string& imageFname) {
    if (imageFname.empty()) return {};
    return eng::Application::PersistentDataPath() + "/" + imageFname;
}

void AppManager::FindEmptyImages() {
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes())
        for (eng::SceneObject* root : scene->GetRootSceneObjects())
            for (eng::Image* image : root->GetComponentsInChildren<eng::Image>(true))
                if (!image->GetSprite())
                    eng::Log::Warning("Empty Sprite in: " + Quorvin::SDK::Utilities::GameUtils::ObjectPath(image->Owner()));
}
