#pragma once
// Base of the components a front end draws. Headless they are data: enabled, materials,
// sorting order and world-space bounds.
#include <memory>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/MaterialPropertyBlock.h"

namespace eng {

class Renderer : public Behaviour {
public:
    /// The materials as assigned (shared with other renderers).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return shared_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { shared_ = std::move(materials); }
    /// The first shared material, or null.
    std::shared_ptr<Material> SharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    /// Replaces the first material (or makes the list that one material).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The first material as this renderer's own instance: on first use the shared one is
    /// cloned and put in its place, so changing it affects this renderer only. Null when
    /// there is none.
    std::shared_ptr<Material> GetMaterial();
    /// Every material as this renderer's own instance (see material()).
    std::vector<std::shared_ptr<Material>> Materials();

    /// Order within a sorting layer: higher draws on top.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The axis-aligned box enclosing what it draws, in world space.
    virtual Bounds GetBounds() const = 0;

    /// Copies this renderer's overriding material values into the block.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    /// Replaces this renderer's overriding material values.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }

protected:
    /// Tells the engine's renderer registry.
    Renderer();
    /// The world box of a local box under this object's transform.
    Bounds WorldBounds(const Bounds& local) const;

private:
    std::shared_ptr<Material> InstanceAt(size_t i);

    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> instances_;  // clones this renderer made
    int sortingOrder_ = 0;
    MaterialPropertyBlock properties_;
};

}  // namespace eng
