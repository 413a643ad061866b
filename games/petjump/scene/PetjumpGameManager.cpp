/*
 * Drives one visit to the mini-game from opening to closing. Starting the flow puts the state in
 * LOAD, covers the scene with the transition background and, after a short delay, picks a regular
 * or bonus round. Both paths set the current round, its obstacle lookup and the tier before the
 * play loop builds the round, since that lookup reads them. The end of the camera clip then moves
 * LOAD to PLAY_ROUND. Closing clears the round, gives the pet's view back and returns the state to
 * OFF, and the scene may stay loaded for the next visit.
 */
#include "games/petjump/scene/PetjumpGameManager.h"

#include <algorithm>
#include <cmath>

#include "games/petjump/ui/EndOfBonusLevelUI.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/scene/PetJumpObjectFollowPlayer.h"
#include "games/petjump/scene/PetjumpBackground.h"
#include "games/petjump/scene/PetjumpBoardLink.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/levels/PetjumpLevelSet.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/ui/PetjumpProgressPanel.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/MusicManager.h"
#include "shell/navigation/AndroidBackListener.h"
#include "shell/navigation/FlowManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"
#include "shell/ui/FingerPanel.h"
#include "shell/ui/ModalPanel.h"
#include "shell/navigation/Screens.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/core/RunState.h"

using eng::SceneObject;
using eng::Transform;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Analytics::AnalyticsParams;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Pads to the two-digit form used in resource names: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}


}  // namespace
PetjumpGameManager::Statics& PetjumpGameManager::S() { return eng::RunState<Statics>(); }


void PetjumpGameManager::OpenGame(bool isBonus) { Screens::Open(kSceneName, {.isBonus = isBonus}); }

void PetjumpGameManager::ShowScreen(const ScreenRequest& request) { StartGameFlow(request.isBonus); }

void PetjumpGameManager::OnCreate() {
    S().instance_ = this;
    Screens::Register(kSceneName, this);
    game = GetComponent<PetjumpGame>();
    // Children are found by name anywhere under the root, so renaming one in the scene breaks its
    // link. The panels and backgrounds are tested for null wherever they are used below.
    Transform* root = GetTransform();
    progressPanel = GameUtils::DeepChild<PetjumpProgressPanel>(root, "Header");
    farBG = GameUtils::DeepChild<PetjumpBackground>(root, "FarBG");
    transitionBG = GameUtils::DeepChild<PetjumpBackground>(root, "TransitionBG");
    endOfLevelUI = GameUtils::DeepChild<EndOfRegularLevel>(root, "EndOfLevelUI");
    endBonusLevel = GameUtils::DeepChild<EndOfBonusLevelUI>(root, "EndOfBonusLevelUI");
    coinsPanel = GameUtils::DeepChild<eng::RectTransform>(root, "CoinsPanel");
    uiCam = GameUtils::DeepChild<eng::Camera>(root, "UICam");
    gameCam = GameUtils::DeepChild<eng::Camera>(root, "GameCam");
    player = GameUtils::DeepChild<PetjumpPlayer>(root, "Player");
    state = State::OFF;
    timer = 0;
    if (levelSet)
        for (const auto& round : levelSet->GetAllRounds()) round->Validate();
    if (bonusLevels)
        for (const auto& round : bonusLevels->GetAllRounds()) round->Validate();
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->Hide();
    if (EndOfRegularLevel* panel = endOfLevelUI.Get()) panel->Hide();
    if (EndOfBonusLevelUI* panel = endBonusLevel.Get()) panel->Hide();
}

void PetjumpGameManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void PetjumpGameManager::OnEnable() {
    // The flag pairs each subscription with one removal, so a repeated enable cannot add the
    // handlers twice and lose the first tokens.
    if (subscribed) return;
    subscribed = true;
    coinsToken = UserData::ActionUpdateCoins().Add([this](const GameCurrencyType& coins, bool anim) {
        UpdateCoinsText(coins, anim);
    });
    // A closing popup calls the tutorial again, so the finger comes back if the player has not
    // finished it.
    modalToken = ModalPanel::OnDisableAction().Add([this](const std::string& name) { SetTutorial(name); });
    backToken = AndroidBackListener::Add([this] { OnAndroidBackButton(); });
}

void PetjumpGameManager::OnDisable() {
    if (!subscribed) return;
    subscribed = false;
    // The handlers capture this object, so they must not outlive its enabled time; the stored
    // tokens identify which ones to remove.
    UserData::ActionUpdateCoins().Remove(coinsToken);
    ModalPanel::OnDisableAction().Remove(modalToken);
    AndroidBackListener::Remove(backToken);
}

void PetjumpGameManager::Update() { timer += eng::Time::DeltaTime(); }

void PetjumpGameManager::StartGameFlow(bool isBonusLevel) {
    isBonus_ = isBonusLevel;
    // Keeps the screen reported as not ready until the delayed reset has run, also when the same
    // object is opened a second time.
    roundChosen = false;
    state = State::LOAD;
    timer = 0;
    isJumpPointsActive = FirebaseHelper::GetInt("JumpPointsActive", 0) > 0;
    // Must come before the backgrounds are shown, because they start a fade only when active in
    // the hierarchy.
    Owner()->SetActive(true);
    if (PetjumpGame* g = game.Get()) g->SetVisitBoxes(UserData::PendingBoxes());
    UpdateCoinsText(UserData::Coins(), false);
    StartTask(ResetAfterDelay(isBonusLevel));
    if (levelSet && !levelSet->colorThemes.empty())
        if (PetjumpBackground* bg = farBG.Get()) bg->SetTheme(levelSet->colorThemes[0]);
    if (PetjumpBackground* bg = transitionBG.Get()) {
        // Stops fades left from an earlier visit and deactivates the layer; without this the show
        // call below would do nothing on a layer that is still active.
        bg->Hide();
        if (levelSet && !levelSet->colorThemes.empty()) bg->SetTheme(levelSet->colorThemes[0]);
        // Delay and duration of 0 make the cover opaque at once. The hide queued next waits for
        // play to begin, so the cover stays over the round's building and then fades in 0.26 s.
        bg->ShowWithFade(0, 0);
        bg->HideWithFade(0, 0.26f);
    }
    if (EndOfRegularLevel* panel = endOfLevelUI.Get()) panel->Hide();
    if (EndOfBonusLevelUI* panel = endBonusLevel.Get()) panel->Hide();
    AppManager::AnalyticsEvent("PetjumpStart", CommonEventParams(), false);
}

eng::Task PetjumpGameManager::ResetAfterDelay(bool isBonusLevel) {
    co_await eng::WaitSeconds(0.25);
    Reset(isBonusLevel);
    roundChosen = true;
}

void PetjumpGameManager::Reset(bool isBonusLevel) {
    newHighScore = false;
    gameCoins = 0;
    gamePoints = 0;
    // Read before the round is played, so that a first ever score can be told apart from a beaten
    // record.
    firstScore = GetHighScore() < 1;
    MergeData* data = MergeData::Instance();
    // Without the merge data the player's own tier is used, raised to at least 0.
    const int tier = data ? data->GetPresentableLevel(UserData::CurrentTier()) : std::max(UserData::CurrentTier(), 0);
    if (isBonusLevel)
        SetBonusLevel(tier, UserData::GetTimesPlayed("bonus"));
    else
        SetNextRound(tier, UserData::CurrentTierGamesPlayed());
    lives = 4;
}

// Play counts past the end repeat the last round: with 5 rounds, count 2 gives index 2 and count 7
// gives 4. A tier outside the set or a series without rounds gives -1, which the caller must check
// before indexing.
int PetjumpGameManager::GetIndexOfLevel(const PetjumpLevelSet& set, int tier, int countPlay) {
    if (tier < 0 || tier >= static_cast<int>(set.serieses.size())) return -1;
    const int rounds = static_cast<int>(set.serieses[static_cast<size_t>(tier)]->levels.size());
    return std::min(countPlay, rounds - 1);
}

float PetjumpGameManager::GetDifficultyFactor(int tier) {
    const std::string text = FirebaseHelper::GetString("PetJumpDifficultyFactor", "1");
    std::vector<float> factors;
    // Infinite and NaN pieces are dropped here, so they cannot reach the speed or the obstacle
    // probability.
    for (float f : GameUtils::SplitToFloats(text))
        if (std::isfinite(f)) factors.push_back(f);
    const float f = GameUtils::GetClamped(factors, tier);
    // Written as a negated comparison so that a NaN would fail it too. The plain default "1" is
    // not worth a warning, as the result is 1 either way.
    if (factors.empty() || !(f > 0)) {
        if (text != "1") eng::Log::Warning("PetJump: difficulty factor '" + text + "' unusable at tier " + std::to_string(tier) + "; using 1");
        return 1;
    }
    return f;
}

void PetjumpGameManager::GoHomeForMissingRounds(const std::string& why) {
    eng::Log::Error("PetJump: " + why + "; back to the board");
    // With the state OFF, a camera clip that ends later cannot start play on a round that was
    // never built.
    state = State::OFF;
    FlowManager::BackHome(true);
}

void PetjumpGameManager::SetNextRound(int tier, int countPlay) {
    currentPlayInTier = countPlay;
    if (!levelSet || levelSet->serieses.empty()) {
        GoHomeForMissingRounds("no regular level set");
        return;
    }
    const int seriesCount = static_cast<int>(levelSet->serieses.size());
    if (tier >= seriesCount || tier < 0) {
        eng::Log::Warning("PetJump: no series for tier " + std::to_string(tier) + "; the last series is played");
        // With 6 series, tier 9 becomes 5 and tier -1 becomes 0, so the indexing below stays in
        // range.
        tier = std::clamp(tier, 0, seriesCount - 1);
    }
    const auto& series = levelSet->serieses[static_cast<size_t>(tier)];
    const int index = GetIndexOfLevel(*levelSet, tier, countPlay);
    if (index < 0) {
        GoHomeForMissingRounds("the series of tier " + std::to_string(tier) + " has no round");
        return;
    }
    const auto& source = series->levels[static_cast<size_t>(std::max(index, 0))];
    source->seriesRef = series;
    // The round is copied because the factor is applied to its fields; scaling the level set's own
    // object would multiply the factor again on every replay. The series link is set on the source
    // first so that the copy carries it.
    auto round = std::make_shared<PetjumpRoundData>(*source);
    const float f = GetDifficultyFactor(tier);
    round->speed = round->speed * f;
    // A probability must stay within 0 and 1: 0.6 with a factor of 2 would be 1.2 and is cut to 1.
    // The speed has no such limit.
    round->obstacleProb = std::clamp(round->obstacleProb * f, 0.0f, 1.0f);
    round->FuncGetObstacleResourceForRound = [this](PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar) {
        return GetObstacleForSeries(kind, bar);
    };
    // This name also selects the scenery: tier 2 gives "series03", which the scene dressing loads
    // and compares with what is already in place.
    round->RoundType = "series" + TwoDigits(tier + 1);
    currentRound = round;
    MergeData* data = MergeData::Instance();
    currentSlot = data ? data->GetGameplaySlotStructure(tier) : nullptr;
    if (PetjumpProgressPanel* header = progressPanel.Get()) {
        header->Show(currentRound.get());
        header->SetJumpPoints(UserData::JumpPoints());
    }
    // Must precede StartRound, since the obstacle lookup builds its path from the tier stored
    // here.
    SetUpRound(tier);
    ShowBoxes(false);
    if (PetjumpGame* g = game.Get()) g->StartRound(currentRound);
    UpdateSceneSetting();
    if (levelSet && !levelSet->colorThemes.empty())
        if (PetjumpBackground* bg = farBG.Get())
            bg->SetTheme(levelSet->colorThemes[static_cast<size_t>(countPlay) % levelSet->colorThemes.size()]);
    if (MusicManager* music = MusicManager::Instance()) music->FadeTo("PuffersLoop", 0, 0.5f, false);
    eng::Log::Infof("PetJump: loaded. Tier: {0}, level: {1}", tier, countPlay);
}

void PetjumpGameManager::SetBonusLevel(int tier, int countBonusLevel) {
    std::vector<std::shared_ptr<PetjumpRoundData>> rounds;
    if (bonusLevels) rounds = bonusLevels->GetAllRounds().ToList();
    if (rounds.empty()) {
        GoHomeForMissingRounds("no bonus round");
        return;
    }
    // Counts beyond the list stay on the last bonus round, and a negative count takes the first.
    const size_t index = static_cast<size_t>(std::clamp(countBonusLevel, 0, static_cast<int>(rounds.size()) - 1));
    // Unlike a regular round, this is the level set's own object and no difficulty factor is
    // applied to it. The fields written below therefore stay on the shared round.
    currentRound = rounds[index];
    // The flattened list has lost which series a round came from, so the owner is found again by
    // comparing pointers.
    for (const auto& series : bonusLevels->serieses)
        if (std::find(series->levels.begin(), series->levels.end(), currentRound) != series->levels.end()) {
            currentRound->seriesRef = series;
            break;
        }
    currentRound->FuncGetObstacleResourceForRound = [this](PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar) {
        return GetObstacleForBonus(kind, bar);
    };
    currentRound->RoundType = "bonus";
    currentSlot = GetBonusSlot();
    if (PetjumpProgressPanel* header = progressPanel.Get()) {
        header->Show(currentRound.get());
        header->SetBonusMode(true);
    }
    SetUpRound(tier);
    if (PetjumpGame* g = game.Get()) g->StartRound(currentRound);
    UpdateSceneSetting();
    if (levelSet && !levelSet->colorThemes.empty())
        if (PetjumpBackground* bg = farBG.Get())
            bg->SetTheme(levelSet->colorThemes[static_cast<size_t>(std::max(countBonusLevel, 0)) % levelSet->colorThemes.size()]);
    if (MusicManager* music = MusicManager::Instance()) music->FadeTo("BonusLevel", 0, 0.5f, false);
    eng::Log::Info("PetJump: loaded. Bonus Level");
}

void PetjumpGameManager::SetUpRound(int tier) {
    currentTier = tier;
    UpdateCharacterByLevel(tier);
    if (EndOfRegularLevel* panel = endOfLevelUI.Get()) panel->Hide();
    if (EndOfBonusLevelUI* panel = endBonusLevel.Get()) panel->Hide();
    FadeCamera();
}

void PetjumpGameManager::UpdateCharacterByLevel(int tier) {
    PetjumpPlayer* p = player.Get();
    if (!p) return;
    Transform* holder = GameUtils::DeepChild(p->GetTransform(), "PlayerCharacter");
    if (SceneObject* old = playerCreature.Get()) PetjumpBoardLink::ReturnElement(old);
    // Cleared at once, so that if no new view can be made the code does not go on using the one
    // just returned.
    playerCreature = nullptr;
    int level = UserData::GetCurrentLevel(GameElementType::Creature);
    // When the played tier is not the player's own, the pet is the last creature of that tier
    // instead of the player's current one.
    if (tier != UserData::CurrentTier())
        if (MergeData* data = MergeData::Instance())
            if (auto last = data->GetLastCreatureInTier(tier)) level = last->level;
    SceneObject* creature = PetjumpBoardLink::MakeCreature(level);
    if (!creature) return;
    Transform* ct = creature->GetTransform();
    // The view is attached without keeping its world placement and its local values are then
    // reset, so it sits exactly on the holder whatever state the factory left it in.
    ct->SetParent(holder ? holder : p->GetTransform(), false);
    ct->SetLocalRotation(eng::Quaternion::Identity());
    ct->SetLocalScale(eng::Vector3(1, 1, 1));
    ct->SetLocalPosition(eng::Vector3(0, 0, 0));
    playerCreature = creature;
    // The edges are children of the creature view, so they have to be taken anew after each swap.
    SetPlayerEdges();
}

void PetjumpGameManager::SetPlayerEdges() {
    PetjumpPlayer* p = player.Get();
    SceneObject* creature = playerCreature.Get();
    if (!p || !creature) return;
    p->SetEdge(false, GameUtils::DeepChild(creature->GetTransform(), "EdgeL"));
    p->SetEdge(true, GameUtils::DeepChild(creature->GetTransform(), "EdgeR"));
}

void PetjumpGameManager::FadeCamera() {
    if (eng::Camera* cam = gameCam.Get())
        if (auto* a = cam->Owner()->GetComponent<eng::Animator>()) a->SetTrigger("FadeOut");
}

std::shared_ptr<eng::Template> PetjumpGameManager::GetBonusSlot() {
    // Loaded on first use and kept; a failed load leaves it null and is tried again at the next
    // bonus round.
    if (!bonusSlot) bonusSlot = eng::Resources::Load<eng::Template>("GamePlaySlots/bonus");
    return bonusSlot;
}

std::string PetjumpGameManager::GetTierOfSettingResource() const {
    // Before any scenery is loaded the answer is "none", which equals neither "bonus" nor a series
    // name, so the first round does load its own. Lower case lets a resource named "Series03"
    // match the round type "series03".
    return levelSettingName.empty() ? "none" : eng::Text::Lower(levelSettingName);
}

void PetjumpGameManager::UpdateSceneSetting() {
    if (!currentRound || GetTierOfSettingResource() == currentRound->RoundType) return;
    auto setting = eng::Resources::Load<eng::Template>("GamePlayResources/" + currentRound->RoundType);
    // A round type without scenery of its own is reported and falls back to the first series; if
    // that is missing too, the scene keeps its present walls and ground.
    if (!setting) {
        setting = eng::Resources::Load<eng::Template>("GamePlayResources/Series01");
        AnalyticsParams params;
        params.Set("Type", std::string("GamePlay"));
        params.Set("Series", currentRound->RoundType);
        params.Set("TimesPlayedInSeries", currentPlayInTier);
        AppManager::AnalyticsEvent("MissingResource", params, false);
    }
    if (!setting) return;
    levelSettingName = setting->name;
    eng::Log::Info(">> Game play loaded resource: " + setting->name);
    SceneObject* instance = eng::Instantiate(*setting, GetTransform());
    if (!instance) return;
    SwitchTranformInSceneFromResource(instance, "Walls", wallsInScene);
    SwitchTranformInSceneFromResource(instance, "Ground", groundInScene);
    // Only the two moved parts are kept. They were given a new parent above, so destroying the
    // rest of the instance does not take them along.
    eng::Destroy(instance);
}

void PetjumpGameManager::SwitchTranformInSceneFromResource(SceneObject* instance, const std::string& name,
                                                           eng::Ref<Transform>& inScene) {
    if (!inScene) inScene = GameUtils::DeepChild(GetTransform(), name);
    Transform* old = inScene.Get();
    // The parent is read before the old part is destroyed, so that the new one takes the same
    // place in the hierarchy.
    Transform* parent = old ? old->Parent() : GetTransform();
    Transform* fresh = GameUtils::DeepChild(instance->GetTransform(), name);
    // A resource without this part leaves the old one standing, which is why this test comes
    // before the destroy.
    if (!fresh) return;
    if (old) eng::Destroy(old->Owner());
    fresh->SetParent(parent, false);
    fresh->SetLocalPosition(eng::Vector3(0, 0, 0));
    inScene = fresh;
    eng::Log::Info(">> Game play loaded: " + name);
}

bool PetjumpGameManager::GetObstacleForSeries(PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar) {
    // Series files count from 1 and tiers from 0, so tier 0 loads "series01". The result tells the
    // caller whether the template was found.
    bar = eng::Resources::Load<eng::Template>("Obstacles/" + ToString(kind) + "/series" + TwoDigits(currentTier + 1));
    return bar != nullptr;
}

bool PetjumpGameManager::GetObstacleForBonus(PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar) {
    bar = eng::Resources::Load<eng::Template>("Obstacles/" + ToString(kind) + "/bonus");
    return bar != nullptr;
}

void PetjumpGameManager::StartPlay() {
    // A clip that ends in another state is ignored, so play cannot start twice or after the game
    // was closed.
    if (state != State::LOAD) return;
    state = State::PLAY_ROUND;
    timer = 0;
    SetTutorial();
    StartFollowObjects();
}

// The popup name is not used. Repeated calls are expected, from the start of play and from each
// closing popup, and end once the tutorial is recorded as done.
void PetjumpGameManager::SetTutorial(const std::string&) {
    if (UserData::GetTutorialDone("Petjump")) return;
    SceneObject* creature = playerCreature.Get();
    FingerPanel* finger = FingerPanel::Instance();
    if (!creature || !finger) return;
    finger->SetConvertCam(uiCam.Get());
    finger->Point(creature, 1, FingerPanel::PointType::ClickShort, false);
}

void PetjumpGameManager::AddTransformToFollow(PetJumpObjectFollowPlayer* follower) {
    if (!follower) return;
    // A follower already in the list is not added again, so it gets each start, stop and reset
    // once.
    for (auto& ref : followingObjects)
        if (ref.Get() == follower) return;
    followingObjects.emplace_back(follower);
}

void PetjumpGameManager::RemoveTransformToFollow(PetJumpObjectFollowPlayer* follower) {
    std::erase_if(followingObjects, [follower](const eng::Ref<PetJumpObjectFollowPlayer>& r) {
        // Also drops entries whose object is gone, so the list does not grow with dead references.
        return !r || r.Get() == follower;
    });
}

void PetjumpGameManager::StartFollowObjects() {
    // Works on a copy, because a follower may add or remove itself during the call and that would
    // invalidate the loop over the member. The stop and reset loops do the same.
    auto copy = followingObjects;
    for (auto& ref : copy)
        if (PetJumpObjectFollowPlayer* f = ref.Get()) f->StartFollow();
}

void PetjumpGameManager::StopFollowObjects() {
    auto copy = followingObjects;
    for (auto& ref : copy)
        if (PetJumpObjectFollowPlayer* f = ref.Get()) f->StopFollow();
}

void PetjumpGameManager::ResetFollowedObjects() {
    auto copy = followingObjects;
    for (auto& ref : copy)
        if (PetJumpObjectFollowPlayer* f = ref.Get()) f->Reset();
}

void PetjumpGameManager::LevelTransition(bool toNext, float delay) {
    PetjumpBackground* bg = transitionBG.Get();
    if (!bg) return;
    if (levelSet && !levelSet->colorThemes.empty()) {
        const size_t n = levelSet->colorThemes.size();
        // Picks the theme the next play in this tier will use for its far background, so the
        // colours match across the change: with 4 themes, play 3 leads to index 0. Otherwise theme
        // 0 is used, as when a flow starts.
        bg->SetTheme(levelSet->colorThemes[toNext ? static_cast<size_t>(currentPlayInTier + 1) % n : 0]);
    }
    bg->ShowWithFade(delay, 0.3f);
}

void PetjumpGameManager::TransitionOut() {
    if (PetjumpBackground* bg = transitionBG.Get()) bg->HideWithFade(0, 0.3f);
}

void PetjumpGameManager::SetPauseButtonActive(bool active) {
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->SetPauseButtonActive(active);
}

bool PetjumpGameManager::LostLife() {
    // During onboarding a loss costs nothing. Afterwards the 4 lives set at reset allow three
    // losses that return true, and the fourth returns false unless lives were added.
    if (!UserData::OnBoardingDone()) return true;
    --lives;
    return lives > 0;
}

void PetjumpGameManager::OnAndroidBackButton() {
    eng::Log::Info("Back button pressed");
    if (ModalPanel::IsAnyActive()) return;
    PetjumpGame* g = game.Get();
    PetjumpProgressPanel* header = progressPanel.Get();
    // Only while the pause button shows: a won round or a fall must not reach the quit popup.
    if (state != State::PLAY_ROUND || !g || g->GetState() != PetjumpGame::State::PLAY || !header ||
        !header->IsPauseButtonActive())
        return;
    header->OnPressPause();
}

void PetjumpGameManager::FinalizeAndClose() {
    // The round is cleared and the pet returned while the object is still active; deactivating it
    // then removes the event handlers through OnDisable.
    if (PetjumpGame* g = game.Get()) g->Clear();
    if (SceneObject* creature = playerCreature.Get()) PetjumpBoardLink::ReturnElement(creature);
    playerCreature = nullptr;
    Owner()->SetActive(false);
    state = State::OFF;
    timer = 0;
    // If the scenes are kept, the instance and its screen registration stay, so the next visit can
    // reuse them. On unload both are withdrawn, and Instance() gives null.
    if (AppManager::UnloadGameScenes()) {
        AppManager::UnloadScene(kSceneName);
        S().instance_.Reset();
        Screens::Unregister(kSceneName, this);
    }
}

void PetjumpGameManager::Hide() { Owner()->SetActive(false); }

void PetjumpGameManager::DebugPlayRound(int tier, int count) {
    if (state == State::OFF) return;
    // The old round is cleared first because choosing a round builds a new one straight away,
    // without the usual delay.
    if (PetjumpGame* g = game.Get()) g->Clear();
    SetNextRound(tier, count);
}

void PetjumpGameManager::DebugPlayBonus() {
    if (state == State::OFF) return;
    if (PetjumpGame* g = game.Get()) g->Clear();
    // The count is clamped to the list, so 20 plays the last bonus round unless there are more
    // than 20.
    SetBonusLevel(UserData::CurrentTier(), 20);
}

eng::Camera* PetjumpGameManager::UiCam() const { return uiCam.Get(); }

eng::Camera* PetjumpGameManager::GameCamera() {
    PetjumpGameManager* manager = Instance();
    eng::Camera* cam = manager ? manager->gameCam.Get() : nullptr;
    // A game camera that is missing or switched off cannot show the field, so callers get the main
    // camera instead.
    return cam && cam->IsActiveAndEnabled() ? cam : eng::Camera::Main();
}
eng::RectTransform* PetjumpGameManager::GetCoinsPanel() const { return coinsPanel.Get(); }
PetjumpGame* PetjumpGameManager::Game() const { return game.Get(); }
SceneObject* PetjumpGameManager::PlayerCreature() const { return playerCreature.Get(); }

