#pragma once
// The box of one part of an assembled creature: a size and a pivot (the box centre relative to
// the part's origin, in the part's local axes), both set on the template. The half-sizes are
// size x the part's world scale / 2. The editor fitting tools that used these boxes are not part
// of the game. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class ChannelBounds : public eng::GameBehaviour {
public:
    eng::Vector3 size{0, 0, 0};
    eng::Vector3 pivot{0, 0, 0};

    /// Centre zero, the half-sizes.
    eng::Bounds LocalBounds() const;
    /// Centre at the part's position plus the pivot turned by the part's rotation.
    eng::Bounds Bounds() const;
    /// The same as Bounds.
    eng::Bounds RotatedBounds() const { return Bounds(); }
    /// The axis-aligned box around the corners pivot +- half-sizes, each turned by
    /// extraRotation, then by the part's rotation, then moved by its position.
    eng::Bounds GetCalculatedBounds(const eng::Quaternion& extraRotation) const;
    /// The axis-aligned box around the corners pivot +- half-sizes taken through the part's
    /// local-to-world transform.
    eng::Bounds CalculatedBounds() const;

private:
    eng::Vector3 HalfSize() const;
};
