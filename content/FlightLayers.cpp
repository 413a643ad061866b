/*
 * Names the flight layers and then switches collision pairs off; a pair it does not mention keeps
 * the setting it already had.
 */
#include "content/FlightLayers.h"

#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"

namespace content {

void DefineFlightLayers() {
    const struct {
        int layer;
        const char* name;
    } layers[] = {{kGroundLayer, "Ground"},           {kCharcterCollisionLayer, "CharcterCollision"},
                  {kCurrentCreatureLayer, "CurrentCreature"}, {kFlightBodyLayer, "FlightBody"},
                  {kFlightDebrisLayer, "FlightDebris"}, {kFlightBoostLayer, "FlightBoost"}};
    for (const auto& l : layers)
        if (eng::LayerMask::NameToLayer(l.name) != l.layer) eng::LayerMask::DefineLayer(l.layer, l.name);
    using eng::Physics;
    Physics::IgnoreLayerCollision(kFlightDebrisLayer, kFlightBodyLayer);
    Physics::IgnoreLayerCollision(kFlightDebrisLayer, kFlightDebrisLayer);
    // The boost layer skips only the body, so 16 against 14 is the one boost pair this pass leaves
    // alone. Layer 13 has no such exception and is ignored against every layer, itself included.
    for (int other = 0; other < eng::LayerMask::kLayerCount; ++other) {
        if (other != kFlightBodyLayer) Physics::IgnoreLayerCollision(kFlightBoostLayer, other);
        Physics::IgnoreLayerCollision(kCurrentCreatureLayer, other);
    }
}

}  // namespace content
