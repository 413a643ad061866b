/*
 * Manages a renderer's material slots and turns local boxes into world boxes. Materials are shared
 * until GetMaterial or Materials asks for them; InstanceAt then swaps the slot for a clone, so the
 * shared getters return the clone from then on.
 */
#include "platform/render/renderers/Renderer.h"

#include <algorithm>

#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/RendererRegistry.h"

namespace eng {

Renderer::Renderer() {
    if (RendererRegistry* registry = RendererRegistry::Current()) registry->NoteAdded();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (shared_.empty())
        shared_.push_back(std::move(material));
    else
        shared_.front() = std::move(material);
}

// Expects i to be a valid slot; both callers check this. A null slot stays null.
std::shared_ptr<Material> Renderer::InstanceAt(size_t i) {
    std::shared_ptr<Material>& slot = shared_[i];
    if (!slot) return nullptr;
    // A slot already holding one of this renderer's clones is returned as it is, so repeated calls
    // give the same object. instances_ keeps clones whose slot was replaced, so one assigned again
    // is still recognised.
    if (std::find(instances_.begin(), instances_.end(), slot) == instances_.end()) {
        slot = slot->Clone();
        instances_.push_back(slot);
    }
    return slot;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return shared_.empty() ? nullptr : InstanceAt(0); }

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(shared_.size());
    for (size_t i = 0; i < shared_.size(); ++i) out.push_back(InstanceAt(i));
    return out;
}

Bounds Renderer::WorldBounds(const Bounds& local) const {
    const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::Zero());
    // Bits 0, 1 and 2 of i choose hi or lo for x, y and z: 5 gives hi.x, lo.y, hi.z. Corner 0
    // started the box; the others are needed because under rotation any corner can be outermost.
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace eng
