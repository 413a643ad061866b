/*
 * Checks how base cameras collect overlay cameras into their stack. MakeCamera builds a camera
 * with its stacker and enables it last, and Stack reads the result back as plain pointers. The
 * tests then enable, disable and destroy cameras and compare each stack in order.
 */
#include <vector>

#include <gtest/gtest.h>

#include "shell/navigation/CameraStacker.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/render/camera/Camera.h"
#include "support/EngineFixture.h"

namespace {

class CameraStackerTest : public testing_support::EngineFixture {
protected:
    eng::Camera* MakeCamera(const char* name, float depth, bool isBase) {
        auto* object = eng::SceneObject::Create(name);
        // Kept inactive until depth and isBase are set, because enabling is what registers the
        // camera and builds the stacks.
        object->SetActive(false);
        auto* cam = object->AddComponent<eng::Camera>();
        cam->SetDepth(depth);
        object->AddComponent<CameraStacker>()->isBase = isBase;
        object->SetActive(true);
        return cam;
    }
    static std::vector<eng::Camera*> Stack(eng::Camera* base) {
        std::vector<eng::Camera*> out;
        for (auto& r : base->CameraStack()) out.push_back(r.Get());
        return out;
    }
};

TEST_F(CameraStackerTest, BaseCamerasStackOverlaysByDepth) {
    eng::Camera* base = MakeCamera("Main", 0, true);
    eng::Camera* ui = MakeCamera("UiCam", 5, false);
    eng::Camera* fx = MakeCamera("FxCam", 2, false);
    EXPECT_EQ(base->RenderType(), eng::CameraRenderType::Base);
    EXPECT_EQ(ui->RenderType(), eng::CameraRenderType::Overlay);
    // FxCam was added after UiCam but has depth 2 against 5, so it comes first.
    EXPECT_EQ(Stack(base), (std::vector<eng::Camera*>{fx, ui}));
    EXPECT_TRUE(eng::Log::Contains("Camera UiCam, Depth: 5"));

    eng::Camera* second = MakeCamera("Second", 1, true);  // builds its own stack when enabled
    EXPECT_EQ(Stack(second), (std::vector<eng::Camera*>{fx, ui}));
}

TEST_F(CameraStackerTest, DisabledOverlaysStayAndDestroyedOnesLeave) {
    eng::Camera* base = MakeCamera("Main", 0, true);
    eng::Camera* a = MakeCamera("A", 1, false);
    eng::Camera* b = MakeCamera("B", 2, false);
    a->Owner()->SetActive(false);
    b->Owner()->SetActive(false);
    // Only enabling b again forces the rebuild, which shows that a is kept although it is
    // disabled.
    b->Owner()->SetActive(true);  // rebuild: the disabled overlay is listed all the same
    EXPECT_EQ(Stack(base), (std::vector<eng::Camera*>{a, b}));

    eng::Destroy(a->Owner());
    // Destruction takes effect during the frame, so the stack is read only after this step.
    Step();
    EXPECT_EQ(Stack(base), std::vector<eng::Camera*>{b});
    // The shared overlay list must drop the destroyed camera too, which leaves only b.
    EXPECT_EQ(CameraStacker::OverlayCameras().size(), 1u);
}

}  // namespace
