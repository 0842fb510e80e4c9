/*
 * Checks which renderers the render scene lists, and in what order. The fixture makes one renderer
 * of each of four kinds, and the tests switch them off, destroy them or bring up a second host,
 * then compare the list with the expected pointers. Order counts in each comparison.
 */
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Renderer;
using engine::RendererKind;
using engine::RenderScene;

// Copies the current list into a vector, so that it can be compared whole with the expected one.
std::vector<Renderer*> Listed() {
    const auto renderers = RenderScene::Renderers();
    return {renderers.begin(), renderers.end()};
}

class RenderSceneTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // The order of creation here is the order the tests expect in the list.
        box = &host.CreateObject("box").AddComponent<engine::MeshRenderer>();
        probe = &host.CreateObject("probe").AddComponent<engine::SpriteRenderer>("dot");
        body = &host.CreateObject("body").AddComponent<engine::SkinnedMeshRenderer>();
        wake = &host.CreateObject("wake").AddComponent<engine::TrailRenderer>();
    }

    Renderer* box = nullptr;
    Renderer* probe = nullptr;
    Renderer* body = nullptr;
    Renderer* wake = nullptr;
};

TEST_F(RenderSceneTest, ListsEnabledRenderersInCreationOrder) {
    EXPECT_EQ(Listed(), (std::vector<Renderer*>{box, probe, body, wake}));
    EXPECT_EQ(box->kind(), RendererKind::Mesh);
    EXPECT_EQ(probe->kind(), RendererKind::Sprite);
    EXPECT_EQ(body->kind(), RendererKind::SkinnedMesh);
    EXPECT_EQ(wake->kind(), RendererKind::Trail);
}

TEST_F(RenderSceneTest, SwitchedOffRenderersLeaveAndComeBackInPlace) {
    // Covers both ways of switching off: the component itself, and the object that carries it.
    probe->SetEnabled(false);
    box->gameObject().SetActive(false);
    EXPECT_EQ(Listed(), (std::vector<Renderer*>{body, wake}));
    box->gameObject().SetActive(true);
    probe->SetEnabled(true);
    // They were switched back on in the opposite order, yet each returns to its old place and not
    // to the end.
    EXPECT_EQ(Listed(), (std::vector<Renderer*>{box, probe, body, wake}));
}

TEST_F(RenderSceneTest, DestroyedRenderersGoAtTheEndOfTheFrame) {
    engine::Destroy(body->gameObject());
    // Destruction waits for the end of the frame, so the list is read after a step.
    Step();
    EXPECT_EQ(Listed(), (std::vector<Renderer*>{box, probe, wake}));
}

TEST_F(RenderSceneTest, EachSceneHostHasItsOwnList) {
    {
        engine::ManualClock otherClock;
        engine::SceneHost other(otherClock);
        // The newest host is the one listed, so the four renderers of the fixture do not show
        // while it lives.
        EXPECT_TRUE(Listed().empty());
        Renderer& there = other.CreateObject("there").AddComponent<engine::MeshRenderer>();
        EXPECT_EQ(Listed(), (std::vector<Renderer*>{&there}));
    }
    EXPECT_EQ(Listed(), (std::vector<Renderer*>{box, probe, body, wake}));
}

}  // namespace
