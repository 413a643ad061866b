#pragma once
// Process-wide state that tests must clear registers its reset where it is defined:
//   namespace { const eng::StaticReset reset(&MyClass::ResetStatics, eng::StaticReset::Game); }
// The shared test fixture calls RunAll once before each test: layers reset from the bottom up
// (the engine first, the games last), each layer in the order its resets registered. The game
// never calls RunAll.
namespace eng {

class StaticReset {
public:
    using Fn = void (*)();
    /// The layer a reset belongs to; lower layers are reset first.
    enum Layer { Platform = 0, SdkFoundation = 1, SdkAds = 2, Progress = 3, Shell = 4, Games = 5 };

    StaticReset(Fn fn, Layer layer);
    /// Runs every registered reset, bottom layer first.
    static void RunAll();
};

}  // namespace eng
