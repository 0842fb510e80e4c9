// The shipped effects that burst into particles (an arrow sticking, the hit on an archer, the
// explosions, the balloons, the chest) show no sphere, and each time a pooled one is switched
// on again it bursts anew where it stands then, in the same pool of particles.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonReader.h"
#include "game/weapons/PoolEffectTemplate.h"
#include "game/weapons/WeaponsConfigReader.h"
#include "support/SceneFixture.h"

namespace {

// Fixture for tests that build effects from the shipped weapons.json. A look is read from the
// file, turned into a prefab and instantiated in the scene; the particles appear on the following
// step, not at the moment the effect is switched on. The tests depend on that delay, since an
// effect is placed after it has been activated.
class ParticleEffectTest : public testing_support::SceneFixture {
protected:
    // Reads the real asset and not a made-up look, so a mistake in the shipped file fails these
    // tests too. The reader reports into the local problems list, which must be empty for the look
    // to count.
    game::PoolEffectTemplate::Look ShippedLook(const char* name, bool isExplosion) {
        std::vector<std::string> problems;
        engine::JsonReader reader("weapons.json", problems);
        EXPECT_TRUE(reader.LoadFile(std::string(QUELLMOOR_SOURCE_ASSETS) + "/config/weapons.json"));
        game::PoolEffectTemplate::Look look =
            game::WeaponsConfigReader(reader).ReadEffect(name, isExplosion);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return look;
    }
};

TEST_F(ParticleEffectTest, ShippedEffectsBurstInsteadOfShowingASphere) {
    // The flag is passed on to ReadEffect and says whether the entry is read as an explosion.
    const std::pair<const char*, bool> effects[] = {
        {"damageBuff", false}, {"arrowBomb", true},      {"thunderBomb", true},
        {"bombBalloon", true}, {"normalBalloon", false}, {"chestCollect", false},
        {"arrowImpact", false}};
    for (const auto& [name, isExplosion] : effects) {
        SCOPED_TRACE(name);
        const game::PoolEffectTemplate::Look look = ShippedLook(name, isExplosion);
        // Without bursts the later checks would say nothing: the longest life would stay 0 and
        // pass.
        ASSERT_FALSE(look.bursts.empty());
        const auto prefab = game::PoolEffectTemplate::Make(look);
        engine::GameObject& effect = host.Instantiate(*prefab);
        Step();
        std::vector<engine::MeshRenderer*> spheres;
        effect.GetComponentsInChildren(spheres, true);
        EXPECT_TRUE(spheres.empty());
        const auto* particles = effect.GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->particles().empty()) << "it bursts when switched on";
        // The longest possible life over all bursts must fit in the effect's own lifetime, or
        // particles would vanish in mid-flight when the effect ends.
        float longest = 0.0f;
        for (const engine::ParticleBurst& burst : look.bursts) {
            longest = std::max(longest, burst.lifeMax);
        }
        EXPECT_LE(longest, look.lifeTime) << "the effect outlives its particles";
    }
}

TEST_F(ParticleEffectTest, AReusedEffectBurstsAnewWhereItStandsInTheSamePool) {
    const auto prefab = game::PoolEffectTemplate::Make(ShippedLook("damageBuff", false));
    engine::GameObject& effect = host.Instantiate(*prefab);
    // As the pool hands out a new effect: switched on already, placed afterwards.
    const engine::Vector3 first{-20.0f, 3.0f, 0.0f};
    // Moved after instantiation but before the first step. A burst fired at creation would be left
    // at the old position and fail the check below.
    effect.transform().SetPosition(first);
    Step();
    const auto& particles = *effect.GetComponent<engine::ParticleSystem>();
    ASSERT_FALSE(particles.particles().empty());
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_NEAR(p.position.x, first.x, 0.5f) << "where it was placed, not where it was made";
    }
    // The size and the buffer address are kept to compare with the second use: an equal count
    // means no leftovers were mixed in, and an equal address means the storage was not allocated
    // again.
    const std::size_t burst = particles.particles().size();
    const engine::Particle* storage = particles.particles().data();
    Step(3);
    effect.SetActive(false);
    // 40 units from the first place along x, so a particle left from the first use would fall far
    // outside the 0.5 tolerance.
    const engine::Vector3 place{20.0f, 0.0f, 0.0f};
    effect.transform().SetPosition(place);
    effect.SetActive(true);
    // Checked before any step, which separates dropping the old particles from emitting the new
    // ones.
    EXPECT_TRUE(particles.particles().empty()) << "the last use's particles are dropped";
    Step();
    ASSERT_EQ(particles.particles().size(), burst) << "the old ones dropped, a whole new burst";
    for (const engine::Particle& p : particles.particles()) {
        EXPECT_NEAR(p.position.x, place.x, 0.5f);
    }
    EXPECT_EQ(particles.particles().data(), storage);
}

// A damaged burst of weapons.json is one line naming the file and the field, and the rest of
// the effect still reads.
TEST(ParticleBurstConfigTest, EachBadBurstFieldIsOneLineNamingIt) {
    using nlohmann::json;
    // One way to spoil the shipped bursts and the exact line it must produce. The damage function
    // edits a private copy of the document in place.
    struct BadBurst {
        const char* name;
        std::function<void(json& bursts)> damage;  // the shipped arrowBomb's "particles"
        std::string expected;                      // after the field's name
    };
    // The quote around the field name is left open on purpose: a case adds its index and field and
    // then closes it, while the case about too many bursts closes it at once.
    const std::string burst = "weapons.json: field \"effects.arrowBomb.particles";
    // The cases index bursts 0 to 2, so the shipped effect needs at least three. On a shorter
    // array the json index operator would add an empty entry, and other missing fields would be
    // reported as well.
    const std::vector<BadBurst> cases = {
        {"no particles", [](json& b) { b[0]["count"] = 0; },
         burst + "[0].count\": expected a whole number from 1 to 200, got 0"},
        {"a crowd", [](json& b) { b[1]["count"] = 5000; },
         burst + "[1].count\": expected a whole number from 1 to 200, got 5000"},
        {"a shape it cannot draw", [](json& b) { b[2]["shape"] = "sphere"; },
         burst + "[2].shape\": expected \"disc\" or \"cube\", got \"sphere\""},
        {"no colours", [](json& b) { b[0]["colors"] = json::array(); },
         burst + "[0].colors\": expected an array of 1 to 16 entries, got an array"},
        {"a colour that is no colour", [](json& b) { b[0]["colors"][1] = "orange"; },
         burst + "[0].colors[1]\": expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or "
                 "[r, g, b(, a)] in 0..1, got \"orange\""},
        {"speeds the wrong way round",
         [](json& b) {
             // Braces holding plain numbers become a json array, here with the low value above the
             // high one.
             b[1]["speed"] = {4.0, 2.0};
         },
         burst + "[1].speed\": expected [low, high] with low not above high, got an array"},
        {"a size of nothing",
         [](json& b) {
             b[2]["size"] = {0.0, 0.2};
         },
         burst + "[2].size[0]\": expected a number from 0.01 to 20, got 0.0"},
        {"one life only", [](json& b) { b[0]["life"] = {0.3}; },
         burst + "[0].life\": expected an array of 2 to 2 entries, got an array"},
        {"gravity as text", [](json& b) { b[1]["gravity"] = "down"; },
         burst + "[1].gravity\": expected a number from -10 to 10, got \"down\""},
        {"a drag that pulls forward", [](json& b) { b[2]["drag"] = -1; },
         burst + "[2].drag\": expected a number from 0 to 50, got -1"},
        {"an offset on one axis", [](json& b) { b[0]["offset"] = {1.0}; },
         burst + "[0].offset\": expected [x, y, z] of three numbers, got an array"},
        {"more bursts than an effect plays",
         [](json& b) {
             // Copies of a valid burst raise the count to 9, one over the limit, so the length is
             // the sole thing wrong.
             while (b.size() < 9) {
                 b.push_back(b[0]);
             }
         },
         burst + "\": expected an array of 1 to 8 entries, got 9 entries"},
    };
    std::ifstream in(std::string(QUELLMOOR_SOURCE_ASSETS) + "/config/weapons.json");
    const json shipped = json::parse(in);
    for (const BadBurst& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh copy for each case, so damage does not pile up from one to the next.
        json document = shipped;
        each.damage(document["effects"]["arrowBomb"]["particles"]);
        std::vector<std::string> problems;
        engine::JsonReader reader("weapons.json", problems);
        ASSERT_TRUE(reader.Parse(document.dump()));
        const game::PoolEffectTemplate::Look look =
            game::WeaponsConfigReader(reader).ReadEffect("arrowBomb", true);
        // Exactly one problem is allowed; when there are more, the message shows the second, which
        // is the unexpected one.
        ASSERT_EQ(problems.size(), 1u) << (problems.size() > 1 ? problems[1] : "none");
        EXPECT_EQ(problems[0], each.expected);
        // The lifetime still matches the shipped value, so a bad burst does not stop the effect's
        // other fields from being read.
        EXPECT_FLOAT_EQ(look.lifeTime, shipped["effects"]["arrowBomb"]["lifeTime"].get<float>());
    }
}

}  // namespace
