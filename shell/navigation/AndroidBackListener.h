#pragma once
// The back key (the keyboard's escape key). Once a frame, while its object is active, a press
// sends the analytics event "AndroidBackButton" (no parameters, not counted) and then, unless a
// Hider is enabled, calls the top handler of the static stack: the one added last. The handler
// stays on the stack until its owner removes it by the token Add gave; it is called through a
// copy, so it may remove itself or add others while it runs. Main thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"

class AndroidBackListener : public eng::GameBehaviour {
public:
    /// Identifies one handler on the stack; 0 is none.
    using Token = uint64_t;

    /// Pushes a handler; the token removes exactly that one.
    static Token Add(std::function<void()> onPress);
    /// Removes the handler of the token; an unknown token changes nothing.
    static void Remove(Token token);
    /// Number of handlers on the stack.
    static size_t HandlerCount() { return S().handlers_.size(); }

    /// The per-frame check of the back key.
    void Update() override;


private:
    struct Entry {
        Token token;
        std::function<void()> onPress;
    };
    // State of the run (see eng::RunState).
    struct Statics {
        std::vector<Entry> handlers_;
        Token lastToken_ = 0;
    };
    static Statics& S();
};
