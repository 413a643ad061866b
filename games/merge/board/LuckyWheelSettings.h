#pragma once
// The lucky wheel's remote settings, a part of MergeManager, read on each board load. Main thread.

struct LuckyWheelSettings {
    float intervalHours = 0.5f;
    float minPlaySeconds = 30;
    int spins = 3;
    int maxBonusCreatureGap = 0;
    /// -1: the wheel is dormant and its button never shows.
    int minLevel = -1;

    /// Reads "LuckyWheelIntervalHours", "LuckyWheelMinPlaySeconds", "LuckyWheelSpins" and
    /// "LuckyWheelMaxBonusCreatureGap"; the minimum level stays -1.
    void Load();
};
