#pragma once
// A render target's description: size in pixels and depth-buffer bits.
namespace Quorvin::SDK::Utilities {

struct RenderTexture {
    int width = 0;
    int height = 0;
    int depth = 24;
};

}  // namespace Quorvin::SDK::Utilities
