// AppManager: the dormant share entry (its state is the part AppShare) and the empty-image check.
#include "shell/startup/AppManager.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

void AppManager::InitShare(const std::string& imageFname, const std::string& analyticsEventName,
                           const std::string& message, const std::string& fbMsgrMessage,
                           const AnalyticsParams& extraAnalytics) {
    CrashlyticsLog(std::string(kCrashTag) + "InitShare ~ " + analyticsEventName);
    // An empty file name gives an empty path, so a share without an image is kept with no path
    // rather than with the bare data folder.
    share_.Keep(GetShareImagePath(imageFname), analyticsEventName, message, fbMsgrMessage, extraAnalytics);
}

// Only joins the texts and does not check that the file exists: "shot.png" gives the data folder
// followed by "/shot.png".
std::string AppManager::GetShareImagePath(const std::string& imageFname) {
    if (imageFname.empty()) return {};
    return eng::Application::DataFolder() + "/" + imageFname;
}

// Goes from each loaded scene through its root objects to the images below them. It only writes
// warnings and changes no object, and scenes that are not loaded are not covered.
void AppManager::FindEmptyImages() {
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes())
        for (eng::SceneObject* root : scene->GetRootSceneObjects())
            for (eng::Image* image : root->GetComponentsInChildren<eng::Image>(true))
                if (!image->GetSprite())
                    eng::Log::Warning("Empty Sprite in: " + Quorvin::SDK::Utilities::GameUtils::ObjectPath(image->Owner()));
}
