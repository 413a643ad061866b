/*
 * Holds the camera lists of one engine, which Camera and CameraBrain reach through Current.
 * Entries are kept as Refs, and the getters return fresh vectors of raw pointers, so a caller can
 * loop while cameras are added or removed.
 */
#include "platform/render/camera/CameraRegistry.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/VirtualCamera.h"

namespace eng {

namespace {

template <class T> void Append(std::vector<Ref<T>>& list, T* item) {
    // Erasing first prevents duplicates and moves a camera added again to the end: A, B becomes B,
    // A after adding A.
    Ref<T> ref(item);
    std::erase(list, ref);
    list.push_back(ref);
}

template <class T> std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace

CameraRegistry* CameraRegistry::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<CameraRegistry>() : nullptr;
}

void CameraRegistry::Add(Camera* camera) { Append(cameras_, camera); }
void CameraRegistry::Remove(Camera* camera) { std::erase(cameras_, Ref<Camera>(camera)); }
std::vector<Camera*> CameraRegistry::Cameras() const { return Live(cameras_); }

void CameraRegistry::Add(VirtualCamera* camera) { Append(virtualCameras_, camera); }
void CameraRegistry::Remove(VirtualCamera* camera) { std::erase(virtualCameras_, Ref<VirtualCamera>(camera)); }
std::vector<VirtualCamera*> CameraRegistry::VirtualCameras() const { return Live(virtualCameras_); }

}  // namespace eng
