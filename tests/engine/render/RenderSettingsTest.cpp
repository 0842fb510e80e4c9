/*
 * Checks that the static render settings read and write the environment created last, and that a
 * new environment comes with a sky and a sun.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::Color;
using engine::Material;
using engine::RenderEnvironment;
using engine::RenderSettings;

TEST(RenderSettingsTest, DefaultSkyHasBothGradientColours) {
    // Not used by name below: its construction is what gives the static settings this environment
    // to read.
    const RenderEnvironment environment;
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_TRUE(RenderSettings::skybox()->HasProperty(RenderEnvironment::kSkyHigh));
    EXPECT_TRUE(RenderSettings::skybox()->HasProperty(RenderEnvironment::kSkyLow));
    EXPECT_NEAR(glm::length(RenderSettings::sun().direction), 1.0f, 1e-5f);
    EXPECT_LT(RenderSettings::sun().direction.y, 0.0f) << "the sun shines down";
}

TEST(RenderSettingsTest, FrontEndActsOnTheNewestEnvironment) {
    RenderEnvironment outer;
    const Color dusk{0.3f, 0.2f, 0.4f, 1.0f};
    {
        RenderEnvironment inner;
        RenderSettings::SetAmbientLight(dusk);
        RenderSettings::sun().intensity = 0.25f;
        auto sky = std::make_shared<Material>("Night");
        RenderSettings::SetSkybox(sky);
        EXPECT_EQ(inner.ambientLight, dusk);
        EXPECT_EQ(inner.skybox, sky);
        EXPECT_FLOAT_EQ(inner.sun.intensity, 0.25f);
        // The outer environment is still alive but not current, so the writes must have passed it
        // by.
        EXPECT_NE(outer.ambientLight, dusk);
    }
    // The end of the inner environment makes the outer one current again, with its own ambient
    // light.
    EXPECT_EQ(&RenderEnvironment::Current(), &outer);
    EXPECT_NE(RenderSettings::ambientLight(), dusk);
}

}  // namespace
