/*
 * Computes the band's points every frame and feeds them to one line renderer or to two half
 * renderers. OnCreate measures the posts and the rest position from the source line and fixes the
 * parity of pointCount; Update does nothing until that has succeeded. Each frame goes from the
 * followed point through ClampMiddle and LayOut in this object's local space, then converts the
 * points to the space the source line uses. The lengths measured there set the texture tiling, so
 * moving the band does not need new materials.
 */
#include "games/flight/scene/LaunchMachineLine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/LineRenderer.h"

using eng::Vector3;

void LaunchMachineLine::OnCreate() {
    eng::LineRenderer* l = line.Get();
    if (!l) {
        eng::Log::Error("[LaunchMachineLine] LineRenderer reference is missing.");
        return;
    }
    // Points 0 and 2 are read below as the two posts, so a line with fewer than three points gets
    // a default band one unit wide.
    if (l->PositionCount() <= 2) l->SetPositions({{-0.5f, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}});
    // The source line may hold world points or points local to its own transform. Both pass
    // through world space to reach this object's local space.
    auto toLocal = [&](const Vector3& p) {
        const Vector3 world = l->UseWorldSpace() ? p : l->GetTransform()->TransformPoint(p);
        return GetTransform()->InverseTransformPoint(world);
    };
    const Vector3 a = toLocal(l->GetPosition(0));
    const Vector3 b = toLocal(l->GetPosition(2));
    initPos_ = (a + b) * 0.5f;
    // Only the left post's x is kept, and LayOut places the posts at -xClamp and +xClamp, so the
    // band is treated as symmetric about local x = 0. The default points, on a line that shares
    // this object's transform, give 0.5 and a rest position at the origin.
    xClamp_ = std::fabs(a.x);
    // A split band needs an even count, so that points h-1 and h face each other across the gap;
    // an unsplit one needs an odd count for a single centre. With 12 points, split stays at 12
    // while unsplit becomes 13 with its centre at index 6.
    if ((splitMiddle && pointCount % 2 == 1) || (!splitMiddle && pointCount % 2 == 0)) ++pointCount;
    l->SetPositionCount(pointCount);
    mpb_.Clear();
    inited_ = true;
}

Vector3 LaunchMachineLine::ClampMiddle(const Layout& layout, const Vector3* followLocal) {
    // With xClamp 0.5 and the rest position at the origin, a follow point of (0.8, 0.2, -1)
    // becomes (0.5, 0, -1): x stops at the post, y can't rise above rest, and z passes because it
    // lies behind.
    if (!followLocal) return layout.initPos;
    return {std::clamp(followLocal->x, -layout.xClamp, layout.xClamp), std::min(followLocal->y, layout.initPos.y),
            std::min(followLocal->z, layout.initPos.z)};
}

void LaunchMachineLine::LayOut(const Layout& layout, const Vector3& middle, std::vector<Vector3>& points) {
    const int n = layout.pointCount;
    points.resize(static_cast<size_t>(std::max(n, 0)));
    if (n < 2) return;
    const Vector3 left(-layout.xClamp, layout.initPos.y, layout.initPos.z);
    const Vector3 right(layout.xClamp, layout.initPos.y, layout.initPos.z);
    const int h = n / 2;
    // A triangle over each half: 0 at both ends, full height at u = 0.5, and half height at u =
    // 0.25. The posts and the middle therefore stay still while the stretch between them moves.
    auto wave = [&](float u) { return Vector3(0, layout.wave * (1 - 2 * std::fabs(u - 0.5f)), 0); };
    auto at = [&](int i) -> Vector3& { return points[static_cast<size_t>(i)]; };
    if (layout.split) {
        // The gap is centred on the middle along local x; an offset of 0.3 puts the inner ends
        // 0.15 to each side.
        const Vector3 half(layout.middleOffset / 2, 0, 0);
        const Vector3 ml = middle - half, mr = middle + half;
        for (int i = 0; i < n; ++i) {
            // The posts are tested before the inner ends, so with only two points index 0 is still
            // the left post, although h-1 is also 0.
            if (i == 0) {
                at(i) = left;
            } else if (i == n - 1) {
                at(i) = right;
            } else if (i == h - 1) {
                at(i) = ml;
            } else if (i == h) {
                at(i) = mr;
            } else if (i < h - 1) {
                // With n = 12 and h = 6 the left half runs from index 0 to 5, so i = 2 gives u =
                // 2/5 = 0.4. This branch needs 0 < i < h-1, which keeps the divisor above zero.
                const float u = static_cast<float>(i) / static_cast<float>(h - 1);
                at(i) = left + (ml - left) * u + wave(u);
            } else {
                // The right half restarts its own count at h: i = 8 gives u = (8-6)/5 = 0.4,
                // measured from the gap towards the right post.
                const float u = static_cast<float>(i - h) / static_cast<float>(n - h - 1);
                at(i) = mr + (right - mr) * u + wave(u);
            }
        }
    } else {
        for (int i = 0; i < n; ++i) {
            if (i == 0) {
                at(i) = left;
            } else if (i == n - 1) {
                at(i) = right;
            } else if (i == h) {
                at(i) = middle;
            } else if (i < h) {
                const float u = std::clamp(static_cast<float>(i) / static_cast<float>(h), 0.0f, 1.0f);
                at(i) = left + (middle - left) * u + wave(u);
            } else {
                // With 13 points and h = 6 both halves have six steps, so i = 9 gives u = 3/6 =
                // 0.5, the crest of the wave.
                const float u = std::clamp(static_cast<float>(i - h) / static_cast<float>(n - h - 1), 0.0f, 1.0f);
                at(i) = middle + (right - middle) * u + wave(u);
            }
        }
    }
}

void LaunchMachineLine::Update() {
    eng::LineRenderer* l = line.Get();
    if (!inited_ || !l) return;
    eng::Transform* self = GetTransform();
    Layout layout;
    layout.xClamp = xClamp_;
    layout.initPos = initPos_;
    layout.pointCount = pointCount;
    layout.split = splitMiddle;
    layout.middleOffset = middleOffset;
    eng::Transform* f = follow.Get();
    // A band that follows something waves at 30 percent: an amplitude of 0.15 peaks at 0.045.
    const float k = f ? 0.3f : 1.0f;
    layout.wave = k * bounceAmplitude * static_cast<float>(std::sin(eng::Time::GetTime() * bounceSpeed));
    Vector3 followLocal;
    if (f) followLocal = self->InverseTransformPoint(f->Position());
    LayOut(layout, ClampMiddle(layout, f ? &followLocal : nullptr), points_);

    const int h = pointCount / 2;
    // The mean of the two inner ends cancels the half offsets and gives back the clamped middle;
    // an odd count has that point directly.
    const Vector3 middle = pointCount % 2 == 0 ? (points_[static_cast<size_t>(h - 1)] + points_[static_cast<size_t>(h)]) * 0.5f
                                               : points_[static_cast<size_t>(h)];
    middleWorld_ = self->TransformPoint(middle);
    if (eng::Transform* marker = middleMarker.Get())
        marker->SetPosition(middleWorld_ + self->TransformVector(markerOffsetLocal));

    linePoints_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vector3 world = self->TransformPoint(points_[i]);
        linePoints_[i] = l->UseWorldSpace() ? world : l->GetTransform()->InverseTransformPoint(world);
    }
    if (hideMiddleGap && splitMiddle) {
        // This enables both halves, so it has to run before the loop below, which may switch off a
        // half that has too few points to draw.
        EnsureSplitRenderers(true);
        std::vector<Vector3> leftPoints = ExtractRange(linePoints_, 0, h - 1);
        std::vector<Vector3> rightPoints = ExtractRange(linePoints_, h, static_cast<int>(linePoints_.size()) - 1);
        const float leftLength = MeasureLength(leftPoints);
        const float rightLength = MeasureLength(rightPoints);
        for (auto [half, pts] : {std::pair{leftLine_.Get(), &leftPoints}, std::pair{rightLine_.Get(), &rightPoints}}) {
            if (!half) continue;
            const bool draw = pts->size() > 1;
            if (draw) half->SetPositions(*pts);
            half->SetEnabled(draw);
        }
        ApplyTiling(leftLine_.Get(), leftLength, 0);
        // The right half starts its texture where the left one ended: a left length of 0.6 at 2
        // tiles per unit shifts it by 1.2 tiles.
        ApplyTiling(rightLine_.Get(), rightLength, leftLength * tilesPerUnit);
    } else {
        EnsureSplitRenderers(false);
        l->SetPositions(linePoints_);
        ApplyTiling(l, MeasureLength(linePoints_), 0);
    }
}

void LaunchMachineLine::EnsureSplitRenderers(bool useSplit) {
    eng::LineRenderer* l = line.Get();
    if (!l) return;
    if (useSplit) {
        if (!leftLine_ || !rightLine_) CreateSplitRenderersFrom(l);
        // Copied on every split frame, so a change of colour, width or material on the source line
        // reaches the halves, even though the source itself is not drawn.
        MirrorSettings(*l, *leftLine_);
        MirrorSettings(*l, *rightLine_);
        l->SetEnabled(false);
        leftLine_->SetEnabled(true);
        rightLine_->SetEnabled(true);
    } else {
        if (leftLine_) leftLine_->SetEnabled(false);
        if (rightLine_) rightLine_->SetEnabled(false);
        l->SetEnabled(true);
    }
}

float LaunchMachineLine::MeasureLength(const std::vector<Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

void LaunchMachineLine::ApplyTiling(eng::Renderer* renderer, float length, float tilePhase) {
    if (!renderer) return;
    // The renderer's current block is read first so that writing it back keeps its other
    // properties. One mpb_ serves all the renderers in turn, and an empty property name skips that
    // value.
    renderer->GetPropertyBlock(mpb_);
    if (!tilesXProperty.empty()) mpb_.SetFloat(tilesXProperty, std::max(tilesPerUnit * length, 0.0001f));
    if (!lengthProperty.empty()) mpb_.SetFloat(lengthProperty, length);
    if (!uvShiftProperty.empty()) mpb_.SetFloat(uvShiftProperty, tilePhase);
    renderer->SetPropertyBlock(mpb_);
}

std::vector<Vector3> LaunchMachineLine::ExtractRange(const std::vector<Vector3>& points, int startIndex,
                                                     int endIndexInclusive) {
    if (points.empty()) return {};
    const int count = static_cast<int>(points.size());
    const int start = std::clamp(startIndex, 0, count - 1);
    // A reversed range yields the single start point, and Update then disables that half because
    // one point can't form a line. Otherwise both ends are included: 0 to 5 gives six points.
    if (endIndexInclusive < start) return {points[static_cast<size_t>(start)]};
    const int end = std::min(endIndexInclusive, count - 1);
    return {points.begin() + start, points.begin() + end + 1};
}

void LaunchMachineLine::CreateSplitRenderersFrom(eng::LineRenderer* lineTemplate) {
    eng::Transform* parent = lineTemplate->GetTransform();
    for (auto [name, slot] : {std::pair{"Line_Left", &leftLine_}, std::pair{"Line_Right", &rightLine_}}) {
        eng::SceneObject* object = eng::SceneObject::Create(name, parent);
        object->SetLayer(lineTemplate->Owner()->Layer());
        auto* half = object->AddComponent<eng::LineRenderer>();
        MirrorSettings(*lineTemplate, *half);
        *slot = half;
    }
}

// The settings our line renderer has: world space, widths, colours, loop, material, sorting.
void LaunchMachineLine::MirrorSettings(const eng::LineRenderer& source, eng::LineRenderer& target) {
    target.SetUseWorldSpace(source.UseWorldSpace());
    target.SetStartWidth(source.StartWidth());
    target.SetEndWidth(source.EndWidth());
    target.SetStartColor(source.StartColor());
    target.SetEndColor(source.EndColor());
    target.SetLoop(source.Loop());
    target.SetSharedMaterials(source.SharedMaterials());
    target.SetSortingOrder(source.SortingOrder());
}

eng::LineRenderer* LaunchMachineLine::LeftLine() const { return leftLine_.Get(); }
eng::LineRenderer* LaunchMachineLine::RightLine() const { return rightLine_.Get(); }
