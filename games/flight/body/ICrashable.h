#pragma once
// A part of the flying creature that breaks into debris at a crash and is tidied at a reset.

class ICrashable {
public:
    virtual ~ICrashable() = default;
    virtual void Crash() = 0;
    virtual void FinishCrash() = 0;
};
