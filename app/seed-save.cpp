// seed-save: writes a player's saved progress into a data folder before merge-game runs on it
// (gate passed, optionally onboarding done, coins, board slot records). Keys already in the
// folder that the seed does not name are kept.
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/SaveSeed.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/DataFolderLock.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/frontend/RunOptions.h"

// Arguments are checked in full before the data folder is touched, so a usage error changes
// nothing there. After that the order is folder, lock, open, write, close, and a failure at any
// step but the write returns CannotRun.
int main(int argc, char** argv) {
    // The terminal shows warnings and errors only, as merge-game's does by default.
    eng::Log::SetLevel(eng::LogLevel::Warning);
    CLI::App app{"seed-save: writes saved progress for merge-game into a data folder"};
    std::string dir;
    seed::SaveSeed seed;
    // Kept as text so that ParseSeedCoins applies its own range and gives its own message.
    std::string coins;
    std::vector<std::string> slots;
    app.add_option("DIR", dir, "The data folder (created when missing)")->required();
    app.add_flag("--onboarded", seed.onboarded, "Onboarding done (no first-start overlay, no tutorial)");
    CLI::Option* coinsOption = app.add_option("--coins", coins, "The coin balance, 0 or more");
    app.add_option("--slot", slots,
                   "A slot holding an element: ID=KIND:LEVEL, LEVEL the stored level counted from 0 "
                   "(3=Creature:1 shows the badge 2)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "seed-save: %s\n", e.what());
        return eng::ExitStatus::BadUsage;
    }
    std::string error;
    // Asks whether the option was given, so an empty value reaches the parser and is refused
    // instead of passing for no balance.
    if (coinsOption->count() > 0) {
        seed.coins = seed::ParseSeedCoins(coins, error);
        if (!seed.coins) {
            std::fprintf(stderr, "seed-save: --coins: %s\n", error.c_str());
            return eng::ExitStatus::BadUsage;
        }
    }
    // The merge content is read only when a slot needs its limits; a seed with coins alone works
    // without it. The default levels of -1 are then never consulted, as the loop below has nothing
    // to parse.
    const seed::SeedLevels levels = slots.empty() ? seed::SeedLevels{} : seed::ContentLevels();
    for (const std::string& text : slots) {
        auto slot = seed::ParseSeedSlot(text, levels, error);
        if (!slot) {
            std::fprintf(stderr, "seed-save: --slot: %s\n", error.c_str());
            return eng::ExitStatus::BadUsage;
        }
        seed.slots.push_back(*slot);
    }
    // Runs after the loop because a repeated id shows only in the whole list: "3=Creature:1" and
    // "3=Egg:0" each parse well alone.
    if (!seed::CheckSeedSlots(seed.slots, error)) {
        std::fprintf(stderr, "seed-save: --slot: %s\n", error.c_str());
        return eng::ExitStatus::BadUsage;
    }
    if (!eng::Application::SetDataFolder(dir)) {
        std::fprintf(stderr, "seed-save: cannot create the data folder '%s'\n", dir.c_str());
        return eng::ExitStatus::CannotRun;
    }
    // Lives until main returns, so the lock covers opening, writing and closing the store.
    eng::DataFolderLock folderLock;
    if (folderLock.Acquire(eng::Application::DataFolder()) == eng::DataFolderLock::Result::InUse) {
        std::fprintf(stderr, "seed-save: the data folder %s is in use by a running merge-game\n", dir.c_str());
        return eng::ExitStatus::CannotRun;
    }
    if (!eng::Preferences::Open(eng::Application::DataFolder())) {
        std::fprintf(stderr, "seed-save: cannot open %s: %s\n", eng::Preferences::FilePath().c_str(),
                     eng::Preferences::LastError().c_str());
        return eng::ExitStatus::CannotRun;
    }
    seed::WriteSaveSeed(seed);
    // Taken while the store is still open, for the messages after Close.
    const std::string path = eng::Preferences::FilePath();
    // WriteSaveSeed does not save, so success is reported only once Close has stored the changes.
    if (!eng::Preferences::Close()) {
        std::fprintf(stderr, "seed-save: cannot save %s: %s\n", path.c_str(), eng::Preferences::LastError().c_str());
        return eng::ExitStatus::CannotRun;
    }
    std::printf("seed-save: wrote %s\n", path.c_str());
    return eng::ExitStatus::Ok;
}
