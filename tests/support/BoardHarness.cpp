/*
 * Drives the merge board from a test by seeding the save, loading the start scene, stepping the
 * engine and queueing pointer events. StartBoard has to succeed before slots or screen points are
 * asked for, since those come from the live board. Saved records are read straight from the
 * preferences instead, so they show what was stored and not what the board holds in memory.
 * Gestures are queued events with frames stepped between them.
 */
#include "support/BoardHarness.h"

#include "content/BoardLayers.h"
#include "content/FlightLayers.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Transform.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "shell/navigation/TransitionPanel.h"

namespace testing_support {

void BoardHarness::SetUp() {
    // The base set-up creates the engine and resets the statics, so the screen size, layers and
    // dispatcher have to be set after it.
    EngineFixture::SetUp();
    eng::Screen::SetSize(540, 960);
    content::DefineFlightLayers();
    content::DefineBoardLayers();
    Quorvin::SDK::MainThreadDispatcher::Ensure();
}

void BoardHarness::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine->Step(dt);
        eng::Services::WaitIdle();
    }
}

// The predicate is tested before each frame and once more after the last. A condition that already
// holds costs no frame, and a limit of 0 still gets one test.
bool BoardHarness::FramesUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Frames(1, dt);
    }
    return predicate();
}

bool BoardHarness::StartBoard(float maxSeconds) {
    seed::WriteSaveSeed(seed);
    if (!eng::SceneManager::LoadSceneAsync("QS_AppBasics", eng::SceneLoadMode::Single)) return false;
    // A missing panel counts as uncovered. Otherwise its blocker must be absent or inactive and
    // the panel itself must report that it is out.
    auto uncovered = [] {
        TransitionPanel* panel = TransitionPanel::Instance();
        return !panel || ((!panel->Blocker() || !panel->Blocker()->ActiveSelf()) && panel->IsOut());
    };
    // Start-up waits for the stand-ins in real steps; coarse frames get there quicker.
    if (!FramesUntil([] { return Board() && Board()->Ready(); }, static_cast<int>(maxSeconds * 20), 0.05f))
        return false;
    // This wait has a limit of its own, 600 frames of 1/60 s or 10 s. The wait above takes up to
    // maxSeconds * 20 frames of 0.05 s, which is 600 frames for the default of 30.
    return FramesUntil(
        [&] { return Board()->GetState() == MergeManager::State::IDLE && uncovered(); }, 600);
}

MergeManager* BoardHarness::Board() { return MergeManager::Instance(); }

MergeSlot* BoardHarness::Slot(int id) {
    MergeManager* board = Board();
    if (!board) return nullptr;
    for (MergeSlot* slot : board->Slots())
        if (slot->slotID() == std::to_string(id)) return slot;
    return nullptr;
}

std::string BoardHarness::RecordText(int id) {
    return eng::Preferences::GetString("Slot." + std::to_string(id), "");
}

std::optional<MergeSlotInfo> BoardHarness::Record(int id) {
    const std::string text = RecordText(id);
    if (text.empty()) return std::nullopt;
    // A record that does not parse is reported like a missing one; RecordText tells the two apart.
    try {
        return MergeSlotInfo::FromJson(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

eng::Vector2 BoardHarness::SlotPoint(int id) {
    MergeSlot* slot = Slot(id);
    MergeManager* board = Board();
    eng::Camera* cam = board ? board->MergeMainCamera() : nullptr;
    // The fallback {0, 0} is also a real screen corner, so a caller that needs certainty should
    // check Slot first.
    if (!slot || !cam || !slot->CreaturePos()) return {0, 0};
    const eng::Vector3 p = cam->WorldToScreenPoint(slot->CreaturePos()->Position());
    return {p.x, p.y};
}

void BoardHarness::Down(eng::Vector2 at) {
    engine->GetSystem<eng::InputQueue>().Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, at.x, at.y});
}

void BoardHarness::Move(eng::Vector2 at) {
    engine->GetSystem<eng::InputQueue>().Push(eng::PointerEvent{eng::PointerEvent::Kind::Move, 0, at.x, at.y});
}

void BoardHarness::Up(eng::Vector2 at) {
    engine->GetSystem<eng::InputQueue>().Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, at.x, at.y});
}

void BoardHarness::Tap(eng::Vector2 at) {
    Down(at);
    // The frame in between lets the press be handled before the release is queued.
    Frames(1);
    Up(at);
    Frames(1);
}

void BoardHarness::Drag(eng::Vector2 from, eng::Vector2 to, int moveFrames, int holdFrames) {
    Down(from);
    Frames(1);
    // Counting from 1 makes t end at exactly 1, so the last move lands on the target. With 6
    // frames over 120 pixels the finger moves 20 pixels a frame.
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frames(1);
    }
    Frames(holdFrames);
    Up(to);
    Frames(1);
}

bool BoardHarness::Click(const std::string& nameOrPath) {
    eng::ScriptCommand command;
    command.kind = eng::ScriptCommand::Kind::Click;
    command.text = nameOrPath;
    // Execute answers with a text, and an empty one is taken as success.
    return eng::HeadlessRunner::Execute(command, *engine, nullptr).empty();
}

}  // namespace testing_support
