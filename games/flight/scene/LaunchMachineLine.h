#pragma once
// The slingshot's elastic band: a line from the left post through the creature's seat to the
// right post. Pulled back, its middle follows the creature (backwards and downwards only); at
// rest it hangs with a gentle wave. Split at the middle, it is drawn as two halves whose texture
// tiling lines up. Main thread.
#include <string>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/assets/MaterialPropertyBlock.h"

namespace eng {
class LineRenderer;
class Renderer;
class Transform;
}  // namespace eng

class LaunchMachineLine : public eng::GameBehaviour {
public:
    eng::Ref<eng::LineRenderer> line;
    eng::Ref<eng::Transform> follow;
    float bounceSpeed = 10;
    float bounceAmplitude = 0.15f;
    int pointCount = 12;
    bool splitMiddle = true;
    float middleOffset = 0.3f;
    eng::Ref<eng::Transform> middleMarker;
    eng::Vector3 markerOffsetLocal;
    bool hideMiddleGap = true;
    float tilesPerUnit = 2;
    std::string tilesXProperty = "_TilesX";
    std::string uvShiftProperty = "_UVShift";
    std::string lengthProperty = "_LineLength";

    /// World position of the band's middle, recomputed each frame.
    eng::Vector3 MiddleWorld() const { return middleWorld_; }
    void SetMiddleWorld(const eng::Vector3& v) { middleWorld_ = v; }

    void OnCreate() override;
    void Update() override;

    /// What the layout reads: the posts' half distance, the rest middle, the middle, the wave.
    struct Layout {
        float xClamp = 0;
        eng::Vector3 initPos;
        int pointCount = 12;
        bool split = true;
        float middleOffset = 0.3f;
        /// Wave height at the middle of each half (k × amplitude × sin(...)).
        float wave = 0;
    };
    /// The middle for a follow point in local space (none: the rest position).
    static eng::Vector3 ClampMiddle(const Layout& layout, const eng::Vector3* followLocal);
    /// The band's points in this object's local space, into a reused buffer.
    static void LayOut(const Layout& layout, const eng::Vector3& middle, std::vector<eng::Vector3>& points);

    void EnsureSplitRenderers(bool useSplit);
    static float MeasureLength(const std::vector<eng::Vector3>& points);
    void ApplyTiling(eng::Renderer* renderer, float length, float tilePhase);
    static std::vector<eng::Vector3> ExtractRange(const std::vector<eng::Vector3>& points, int startIndex,
                                                  int endIndexInclusive);
    void CreateSplitRenderersFrom(eng::LineRenderer* lineTemplate);
    static void MirrorSettings(const eng::LineRenderer& source, eng::LineRenderer& target);

    eng::LineRenderer* LeftLine() const;
    eng::LineRenderer* RightLine() const;
    const eng::Vector3& InitPos() const { return initPos_; }
    float XClamp() const { return xClamp_; }

private:
    eng::Vector3 middleWorld_;
    eng::Vector3 initPos_;
    float xClamp_ = 0;
    bool inited_ = false;
    eng::MaterialPropertyBlock mpb_;
    eng::Ref<eng::LineRenderer> leftLine_, rightLine_;
    std::vector<eng::Vector3> points_, linePoints_;
};
