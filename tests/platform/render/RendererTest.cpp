/*
 * Checks the renderers' world bounds, the copying of materials and the order of the renderer
 * registry. Each test builds its own scene objects, adds components, then changes a transform or a
 * component setting and reads the result straight back. Bounds, materials and registry order
 * therefore have to be current without a frame in between. Only the registry test steps the
 * engine, because a destroyed object leaves the scene during a step.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/renderers/LineRenderer.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/RendererRegistry.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace eng;
using eng::test::Near;

namespace {

class RendererTest : public testing_support::EngineFixture {};

// The size is the expected world size after the test's scale of {2, 1, 3}, not the size of the
// mesh itself.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;
};

TEST_F(RendererTest, PrimitiveBoundsInWorldSpace) {
    // Dividing the scale out gives the unscaled meshes: capsule and cylinder are 1 x 2 x 1, and
    // the plane is 10 x 0 x 10, so it becomes 10 * 2 = 20 by 10 * 3 = 30. The scale differs on
    // each axis, so mixed-up axes would fail.
    const PrimitiveCase cases[] = {
        {"none", PrimitiveType::None, {0, 0, 0}},   {"cube", PrimitiveType::Cube, {2, 1, 3}},
        {"sphere", PrimitiveType::Sphere, {2, 1, 3}}, {"capsule", PrimitiveType::Capsule, {2, 2, 3}},
        {"cylinder", PrimitiveType::Cylinder, {2, 2, 3}}, {"quad", PrimitiveType::Quad, {2, 1, 0}},
        {"plane", PrimitiveType::Plane, {20, 0, 30}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = SceneObject::Create("Mesh");
        object->GetTransform()->SetPosition({1, 2, 3});
        object->GetTransform()->SetLocalScale({2, 1, 3});
        object->AddComponent<MeshFilter>()->SetMesh(c.type);
        const Bounds b = object->AddComponent<MeshRenderer>()->GetBounds();
        // This holds for the "none" row too: a filter without a mesh gives bounds of zero size
        // that still sit at the object's position.
        EXPECT_TRUE(Near(b.center, {1, 2, 3}));
        EXPECT_TRUE(Near(b.Size(), c.size));
    }
}

TEST_F(RendererTest, RotatedMeshBoundsEncloseTheTurnedBox) {
    SceneObject* object = SceneObject::Create("Mesh");
    object->GetTransform()->SetEulerAngles({0, 0, 45});
    object->AddComponent<MeshFilter>()->SetMesh(PrimitiveType::Cube);
    const Bounds b = object->AddComponent<MeshRenderer>()->GetBounds();
    // A unit cube turned 45 degrees about z reaches 0.5 * cos 45 + 0.5 * sin 45 = 0.707 from its
    // centre along x and y, so both sides grow to the square root of 2 while z stays 1.
    const float d = std::sqrt(2.0f);
    EXPECT_TRUE(Near(b.Size(), {d, d, 1}, 1e-5f));
}

TEST_F(RendererTest, SpriteBoundsFollowPivotFlipAndScale) {
    auto sprite = Sprite::Create("Coin", {200, 100}, 100, {0, 0});  // 2 x 1 units, pivot bottom-left
    SceneObject* object = SceneObject::Create("Coin");
    object->GetTransform()->SetPosition({5, 5, 0});
    auto* r = object->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->SpriteName(), "");
    // Without a sprite the renderer answers with an empty name and bounds of zero size, so callers
    // may ask before one is set.
    EXPECT_TRUE(Near(r->GetBounds().Size(), Vector3::Zero()));
    r->SetSprite(sprite);
    EXPECT_EQ(r->SpriteName(), "Coin");
    EXPECT_TRUE(Near(r->GetBounds().Min(), {5, 5, 0}));
    EXPECT_TRUE(Near(r->GetBounds().Max(), {7, 6, 0}));
    r->SetFlipX(true);  // mirrored about the pivot
    // The sprite reached from 0 to 2 right of its pivot and now reaches from -2 to 0, so the left
    // edge is 5 - 2 = 3.
    EXPECT_TRUE(Near(r->GetBounds().Min(), {3, 5, 0}));
    object->GetTransform()->SetLocalScale({2, 2, 1});
    // Scaling also works from the pivot: 2 x 1 units become 4 x 2, which puts x between 5 - 4 = 1
    // and 5, and y between 5 and 7.
    EXPECT_TRUE(Near(r->GetBounds().Min(), {1, 5, 0}));
    EXPECT_TRUE(Near(r->GetBounds().Max(), {5, 7, 0}));
}

TEST_F(RendererTest, LineBoundsInWorldOrLocalSpace) {
    SceneObject* object = SceneObject::Create("Line");
    object->GetTransform()->SetPosition({10, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {2, 4, 0});
    // World space is the default, so the points count as they are and the object's x of 10 is not
    // added.
    EXPECT_TRUE(Near(line->GetBounds().Max(), {2, 4, 0}));
    line->SetUseWorldSpace(false);
    // The same points are now local to the object: {0, 0, 0} lands at {10, 0, 0} and {2, 4, 0} at
    // {12, 4, 0}.
    EXPECT_TRUE(Near(line->GetBounds().Min(), {10, 0, 0}));
    EXPECT_TRUE(Near(line->GetBounds().Max(), {12, 4, 0}));

    // Index 2 is one past the end of a two-point line. Setting it logs an error and leaves the
    // count alone instead of growing the line.
    Log::SetCapture(true);
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "out of range"));
    EXPECT_EQ(line->PositionCount(), 2);
}

TEST_F(RendererTest, OwnMaterialIsACopyAndSharedOnesStayShared) {
    auto silver = Material::Register("Materials/Silver", "Silver", Color(0.7f, 0.7f, 0.7f));
    // The path is found in a different letter case and yields the registered material itself, not
    // a copy.
    ASSERT_EQ(Resources::Load<Material>("materials/silver"), silver);
    auto outline = Material::Create("Outline");
    outline->SetFloat("_Width", 2);

    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterials({silver, outline});
    rb->SetSharedMaterial(silver);

    // The first call copies the shared material in slot 0 and keeps the copy for this renderer.
    // Recolouring it must change neither the original nor the other renderer that shares it.
    auto own = ra->GetMaterial();
    EXPECT_NE(own, silver);
    EXPECT_EQ(own->name, "Silver (Instance)");
    EXPECT_EQ(ra->GetMaterial(), own);  // made once
    own->SetColor(Color::Red());
    EXPECT_EQ(silver->GetColor(), Color(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(rb->SharedMaterial(), silver);

    // Asking for the whole list gives every slot its own copy. Slot 0 keeps the one made above,
    // while slot 1 is copied with its property values, so the width of 2 survives.
    auto all = ra->Materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_FLOAT_EQ(all[1]->GetFloat("_Width"), 2);
    EXPECT_NE(all[1], outline);
    EXPECT_FLOAT_EQ(outline->GetFloat("_Missing", -1), -1);
}

// The registry lists renderers and particle systems in the order a walk of the scenes meets
// them, and keeps that order through sibling moves, new parents and moves to another scene.
TEST_F(RendererTest, RegistryListsRenderersInSceneOrder) {
    // Lists the owner's name once per live renderer, so an object with two renderers would appear
    // twice. A reference whose renderer is gone is skipped.
    auto names = [] {
        std::vector<std::string> out;
        for (const Ref<Renderer>& r : RendererRegistry::Current()->Renderers())
            if (Renderer* live = r.Get()) out.push_back(live->Owner()->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<MeshRenderer>();
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<SpriteRenderer>();
    // C is created after B but sits under A, so the walk order A, C, B differs from the order of
    // creation.
    SceneObject* c = SceneObject::Create("C", a->GetTransform());
    c->AddComponent<LineRenderer>();
    c->AddComponent<ParticleSystem>();
    EXPECT_EQ(names(), (Names{"A", "C", "B"}));
    // The particle system has a list of its own, which is why C appears only once among the names.
    ASSERT_EQ(RendererRegistry::Current()->ParticleSystems().size(), 1u);

    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(names(), (Names{"B", "A", "C"}));
    c->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(names(), (Names{"B", "C", "A"}));
    b->SetActive(false);  // listed still: drawing skips it
    EXPECT_EQ(names(), (Names{"B", "C", "A"}));
    // The object takes its child C along to the other scene.
    SceneManager::KeepAcrossScenes(b);  // the persistent scene comes last
    EXPECT_EQ(names(), (Names{"A", "B", "C"}));
    // D is the newest renderer, yet it precedes B and C because its parent A is in the earlier
    // scene.
    SceneObject::Create("D", a->GetTransform())->AddComponent<MeshRenderer>();
    EXPECT_EQ(names(), (Names{"A", "D", "B", "C"}));
    Destroy(a);
    // Destroy takes effect only once the frame has run. D goes together with its parent A.
    Step();
    EXPECT_EQ(names(), (Names{"B", "C"}));
}

}  // namespace
