/*
 * Checks how materials store colours by name and how renderers share or copy them. Two renderers
 * start on one material: changing it through the shared accessor shows in both, while the instance
 * accessor gives its renderer a private copy on first use. The tests compare colours and pointers
 * to tell which of the two a renderer is holding.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;

const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST(MaterialTest, ColourPropertiesByName) {
    Material material("Paint");
    EXPECT_FALSE(material.HasProperty("_ColorHigh"));
    EXPECT_EQ(material.GetColor("_ColorHigh"), Color{}) << "a missing colour reads black";
    material.SetColor("_ColorHigh", kRed);
    material.SetColor("_ColorLow", kBlue);
    // A second write to the same name replaces the value and leaves the other property alone.
    material.SetColor("_ColorHigh", kGrey);
    EXPECT_TRUE(material.HasProperty("_ColorHigh"));
    EXPECT_EQ(material.GetColor("_ColorHigh"), kGrey);
    EXPECT_EQ(material.GetColor("_ColorLow"), kBlue);
    // Without a name, the colour goes to the main colour property.
    material.SetColor(kRed);
    EXPECT_EQ(material.GetColor(Material::kMainColor), kRed);
}

class RendererMaterialTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        paint = std::make_shared<Material>("Paint");
        paint->SetColor(kGrey);
        box = &host.CreateObject("box").AddComponent<MeshRenderer>(PrimitiveMesh::Box, paint);
        wall = &host.CreateObject("wall").AddComponent<MeshRenderer>(PrimitiveMesh::Quad, paint);
    }

    std::shared_ptr<Material> paint;
    MeshRenderer* box = nullptr;
    MeshRenderer* wall = nullptr;
};

TEST_F(RendererMaterialTest, SharedMaterialChangesEveryUser) {
    box->sharedMaterial()->SetColor(kBlue);
    EXPECT_EQ(wall->sharedMaterial()->color(), kBlue);
    EXPECT_EQ(wall->sharedMaterial(), paint);
}

TEST_F(RendererMaterialTest, InstanceMaterialChangesOnlyItsRenderer) {
    // Asking for the instance makes the copy and puts it in the renderer, so the shared accessor
    // returns the copy from then on.
    box->material().SetColor(kRed);
    EXPECT_EQ(box->sharedMaterial()->color(), kRed) << "the renderer draws with its copy";
    EXPECT_EQ(box->sharedMaterial()->name(), "Paint (Instance)");
    EXPECT_EQ(paint->color(), kGrey);
    EXPECT_EQ(wall->sharedMaterial()->color(), kGrey);
    // Later changes to the asset no longer reach the copy, and the copy stays the same one.
    paint->SetColor(kBlue);
    // A copy taken anew here would be blue like the asset; red shows that the first one was kept.
    EXPECT_EQ(box->material().color(), kRed);
    EXPECT_EQ(wall->sharedMaterial()->color(), kBlue);
}

TEST_F(RendererMaterialTest, SettingASharedMaterialDropsTheInstance) {
    box->material().SetColor(kRed);
    box->SetSharedMaterial(paint);
    EXPECT_FALSE(box->hasInstanceMaterial());
    EXPECT_EQ(box->sharedMaterial(), paint);
    // The earlier instance is gone, so this makes another copy, and the blue lands there instead
    // of on the asset.
    box->material().SetColor(kBlue);
    EXPECT_EQ(paint->color(), kGrey) << "a fresh copy is made from the asset";
}

TEST_F(RendererMaterialTest, InstanceOfNoMaterialIsABlankOne) {
    MeshRenderer& bare = host.CreateObject("bare").AddComponent<MeshRenderer>();
    // This has to come before the instance is asked for, because that call gives the renderer a
    // blank material, as the last check shows.
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_FALSE(bare.material().HasProperty(Material::kMainColor));
    EXPECT_NE(bare.sharedMaterial(), nullptr);
}

}  // namespace
