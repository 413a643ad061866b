#pragma once
// A mounted creature built from three levels: the vehicle, the creature on the vehicle's
// "ZibbyPivot" and the wings under "WingsPivot" with both halves on the vehicle's wing anchors.
// It owns its three views (made by the element factory, destroyed for good, never pooled).
// The board's current-creature display and the flight game's body use it. Main thread.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class PlayGameElement;

class MergeAssemble : public eng::GameBehaviour {
public:
    enum class Channel { Zibby = 0, Vehicle = 1, Wings = 2 };

    /// Anchor of the creature in the editor preview.
    eng::Ref<eng::Transform> ZibbyPivot;
    /// Anchor of the vehicle.
    eng::Ref<eng::Transform> VehiclePivot;
    /// Not read: the wings go under the descendant "WingsPivot".
    eng::Ref<eng::Transform> WingsPivot;
    eng::Ref<PlayGameElement> ZibbyInstance;
    eng::Ref<PlayGameElement> VehicleInstance;
    eng::Ref<PlayGameElement> WingsInstance;
    int ZibbyLevel = 0;
    int VehicleLevel = 0;
    int WingsLevel = 0;

    /// Stores the levels and rebuilds.
    void Load(int zibbyLevel, int vehicleLevel, int wingsLevel);
    /// Rebuilds the channels in the order vehicle, creature, wings.
    void ResetAssemble();
    /// Rebuilds one channel.
    void Reset(Channel channel);
    /// The view of a channel (any value outside the three: the creature).
    PlayGameElement* GetChannel(Channel channel) const;
    /// Destroys the wings, creature and vehicle views, in that order.
    void ReleaseInstances();
    /// Fires the trigger on the vehicle's and the wings' animators.
    void SetTrigger(const std::string& name);
    /// TrySetLayerWeight on the vehicle, then the wings, where present.
    void SetLayerWeight(const std::string& layer, float weight);
    /// TrySetInt on the vehicle, then the wings, where present.
    void SetInt(const std::string& name, int value);

    /// False without an animator or controller, with an empty name or without such a layer;
    /// otherwise sets the layer's weight clamped to 0..1.
    static bool TrySetLayerWeight(eng::Animator* animator, const std::string& layer, float weight);
    /// False without an animator or controller, with an empty name or without an integer
    /// parameter of that name; otherwise sets it.
    static bool TrySetInt(eng::Animator* animator, const std::string& name, int value);

private:
    // The view goes under the anchor with a zero local pose and unit scale.
    static void PlaceUnder(PlayGameElement* view, eng::Transform* anchor);
};
