// The flight game's world choice and the loading of the world, the background, the slingshot
// model and the flying body.
#include "games/flight/scene/CanonGameManager.h"

#include "games/flight/scene/LaunchMachineLine.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/content/MergeDataSO.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/FollowTransform.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// An index outside the list takes the nearest end: with three names, 7 gives the last and -1 the
// first. An empty list gives an empty string, so callers get a name that matches no entry rather
// than a bad access.
std::string Clamped(const std::vector<std::string>& names, int index) {
    if (names.empty()) return {};
    if (index < 0) index = 0;
    if (index >= static_cast<int>(names.size())) index = static_cast<int>(names.size()) - 1;
    return names[static_cast<size_t>(index)];
}

// The pointer is borrowed from the MergeData instance and must not be kept or deleted. It is null
// when either the instance or its data is absent, which both name lookups check.
const MergeDataSO* Data() {
    MergeData* data = MergeData::Instance();
    return data && data->dataInstance ? data->dataInstance.get() : nullptr;
}

}  // namespace

// Index 0 is kept for the tutorial terrain, so the tiers are shifted by one: tier 0 plays world 1
// once the tutorial terrain is complete.
int CanonGameManager::CurrentWorldIndex() {
    return UserData::IsTutorialTerrainComplete() ? UserData::CurrentTier() + 1 : 0;
}

// The test setting wins over any index. Past the end of the list the last world repeats, through
// Clamped.
std::string CanonGameManager::WorldName(int worldIndex) {
    if (S().IsTestWorld) return "Test";
    const MergeDataSO* data = Data();
    return data ? Clamped(data->worlds, worldIndex) : std::string();
}

int CanonGameManager::CurrentSlingshotStep() {
    MergeData* data = MergeData::Instance();
    return data ? data->GetUpgradeLevel(UpgradeType::Slingshot).level : 0;
}

std::string CanonGameManager::SlingshotName(int step) {
    const MergeDataSO* data = Data();
    return data ? Clamped(data->slingshots, step) : std::string();
}

// Brings the scene up in a fixed order: world, background, slingshot, body, then the visuals and
// the BuyUpgraders state. World, background and slingshot are kept if the loaded one already bears
// the wanted name. As the task is suspended several times, objects are looked up again after the
// waits.
eng::Task CanonGameManager::Load(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldLevel) {
    const std::string world = WorldName(worldLevel);
    eng::SceneObject* loadedWorld = worldInstance_.Get();
    // The instance name serves as the record of what is loaded. It works only because onLoaded
    // renames each new instance to the name compared here.
    if (!loadedWorld || loadedWorld->Name() != world) {
        const std::string folder = "Worlds";
        // Runs only after a successful load, so the old world stays until its replacement exists,
        // and a failed load leaves it in place.
        const std::function<void(eng::SceneObject*)> onLoaded = [this, world](eng::SceneObject* o) {
            if (eng::SceneObject* old = worldInstance_.Get()) eng::Destroy(old);
            worldInstance_ = o;
            o->SetName(world);
            Ramp = GameUtils::DeepChild(o->GetTransform(), "RampTop");
        };
        eng::Transform* parent = worldRoot();
        co_await LoadPrefabAsync(folder, world, parent, onLoaded);
        eng::Transform* ground = worldRoot();
        // Read again after the load, since the callback may have replaced it. With no world
        // instance at all, the finish line is searched under the world root instead.
        eng::SceneObject* current = worldInstance_.Get();
        FinishLine = current ? GameUtils::DeepChild(current->GetTransform(), "FinLine")
                             : (ground ? GameUtils::DeepChild(ground, "FinLine") : nullptr);
    }
    co_await eng::NextFrame();

    // The suffix belongs to the instance name only. For world "Test" the prefab comes from
    // "WorldBGs/Test", and the instance is then called "TestBG".
    const std::string background = world + "BG";
    eng::SceneObject* loadedBackground = worldBackgroundInstance_.Get();
    if (!loadedBackground || loadedBackground->Name() != background) {
        const std::string folder = "WorldBGs";
        const std::function<void(eng::SceneObject*)> onLoaded = [this, background](eng::SceneObject* o) {
            if (eng::SceneObject* old = worldBackgroundInstance_.Get()) eng::Destroy(old);
            worldBackgroundInstance_ = o;
            o->SetName(background);
            eng::Camera* main = MainCamera();
            o->AddComponent<FollowTransform>()->SetTarget(main ? main->GetTransform() : nullptr, eng::Vector3::Zero());
        };
        eng::Transform* parent = GetTransform();
        co_await LoadPrefabAsync(folder, world, parent, onLoaded);
    }
    co_await eng::NextFrame();

    currentWorld = worldLevel;
    const int slingshotStep = CurrentSlingshotStep();
    co_await SetSlingshot(slingshotStep);

    PlayerPivot* body = playerPivot.Get();
    if (!body) co_return;
    body->Load(zibbyLevel, vehicleLevel, wingsLevel, UserData::CurrentTier(), initPos);
    // The wait below can outlast the body, so the condition holds a Ref instead of a raw pointer.
    // A destroyed body ends the wait, and the check after it then leaves the load.
    eng::Ref<PlayerPivot> bodyRef = body;
    auto landed = [bodyRef] {
        PlayerPivot* b = bodyRef.Get();
        return !b || b->IsReady();
    };
    co_await eng::WaitUntil(landed);
    if (!playerPivot) co_return;
    // Needed even though SetSlingshot sets the same field: that method returns early when the
    // slingshot is unchanged, and the body has only now finished loading.
    if (LaunchMachineLine* band = SlingshotInstance()) band->follow = playerPivot->lineFollow();
    // The visuals loop never ends by itself, so without this stop a second Load would leave two
    // loops scaling the same background.
    StopVisuals();
    CoCamFarPlaneRoutine = StartTask(CoUpdateGameVisuals());
    // Set before the state change, so that code run by SetState already sees the scene as ready.
    sceneReady_ = true;
    SetState(State::BuyUpgraders);
}

// Does nothing if the slingshot of that name is already there, so it can be called after each
// purchase even when the step maps to the same, last name.
eng::Task CanonGameManager::SetSlingshot(int slingshotUpdates) {
    const std::string name = SlingshotName(slingshotUpdates);
    if (LaunchMachineLine* loaded = SlingshotInstance(); loaded && loaded->Owner()->Name() == name) co_return;
    const std::string folder = "Slingshots";
    const std::function<void(eng::SceneObject*)> onLoaded = [this, name](eng::SceneObject* o) {
        // The old slingshot must be fetched before slingshotInstance_ is overwritten on the next
        // line, or its object could no longer be found to destroy.
        if (LaunchMachineLine* old = SlingshotInstance()) eng::Destroy(old->Owner());
        slingshotInstance_ = o->GetComponentInChildren<LaunchMachineLine>(true);
        o->SetName(name);
        if (LaunchMachineLine* band = slingshotInstance_.Get())
            band->follow = playerPivot ? playerPivot->lineFollow() : nullptr;
    };
    eng::Transform* parent = SlingshotRoot();
    co_await LoadPrefabAsync(folder, name, parent, onLoaded);
}

// Starts the swap and returns without waiting, so the old slingshot may still be in place when the
// caller goes on. An inactive manager skips it; Load picks the current step by itself.
void CanonGameManager::RefreshSlingshot() {
    if (!Owner()->ActiveInHierarchy()) return;
    StartTask(SetSlingshot(CurrentSlingshotStep()));
}

// Success is reported only through onLoaded. On failure the error is logged, the callback is not
// run and the awaiting caller continues as normal. The arguments are references used across
// suspensions, so they must outlive the task; the callers keep them in locals and await it.
eng::Task CanonGameManager::LoadPrefabAsync(const std::string& folderName, const std::string& prefabName,
                                            eng::Transform* parent,
                                            const std::function<void(eng::SceneObject*)>& onLoaded) {
    const std::string path = folderName + "/" + prefabName;
    std::shared_ptr<eng::ResourceRequest> request = eng::Resources::LoadAsync(path);
    // The copy of the shared pointer keeps the request alive for as long as the condition is
    // polled.
    auto done = [request] { return request->IsDone(); };
    co_await eng::WaitUntil(done);
    // An asset of another type turns into null here and takes the same failure path as an absent
    // one.
    auto tmpl = std::dynamic_pointer_cast<eng::Template>(request->GetAsset());
    // A template whose content is unsound builds nothing: that is a failed load too.
    eng::SceneObject* made = tmpl ? eng::Instantiate(*tmpl, parent) : nullptr;
    if (!made) {
        eng::Log::Error("[PrefabLoader] Failed to load prefab at Resources/" + path);
        co_return;
    }
    if (onLoaded) onLoaded(made);
    co_await eng::NextFrame();
}
