/*
 * Reads the castle settings from the root of a JSON document into the structs the game uses:
 * materials, masonry, team looks, archer models, enemy strength and castle layout. Methods take a
 * named object from the root and copy its fields out, and the helpers for named choices and lists
 * serve several of them. A wrong choice is reported to the reader as a problem and reading goes on
 * with a default. ReadMaterials has to come first, because masonry copies the stone material and
 * the banners share the side materials it creates.
 */
#include "game/castle/CastleConfigReader.h"

#include <cstddef>
#include <string>

#include "game/castle/CharacterSo.h"
#include "game/castle/EnemyPowerSo.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/presentation/SurfacePatternField.h"

namespace game {
namespace {

// Used as the least length of the archerModels list; ReadArcherModels keeps whatever elements the
// reader hands back.
constexpr int kArcherModels = 4;  // the evolution chain
constexpr int kMaxHealth = 1000;

template <class Kind>
struct NamedKind {
    const char* name;
    Kind kind;
};

// The spellings the config may use. A new headgear needs a row here before it can be chosen, and
// the row order is the order in the problem line.
constexpr NamedKind<ArcherModelInfo::Headgear> kHeadgears[] = {
    {"hood", ArcherModelInfo::Headgear::Hood},
    {"hat", ArcherModelInfo::Headgear::Hat},
    {"helmet", ArcherModelInfo::Headgear::Helmet},
    {"crestedHelmet", ArcherModelInfo::Headgear::CrestedHelmet},
};

constexpr NamedKind<ArcherModelInfo::Back> kBacks[] = {
    {"none", ArcherModelInfo::Back::None},
    {"quiver", ArcherModelInfo::Back::Quiver},
    {"cape", ArcherModelInfo::Back::Cape},
    {"shield", ArcherModelInfo::Back::Shield},
};

// "\"a\", \"b\" or \"c\"", as the problem line names the choices.
template <class Kind, std::size_t Count>
std::string ChoiceList(const NamedKind<Kind> (&choices)[Count]) {
    std::string list;
    for (std::size_t i = 0; i < Count; ++i) {
        // The first entry gets no separator, even when it is also the last. With four entries the
        // separators are nothing, a comma, a comma and \" or \"; with two just \" or \".
        list += i == 0 ? "" : (i + 1 == Count ? " or " : ", ");
        list += std::string("\"") + choices[i].name + "\"";
    }
    return list;
}

// One of the named choices; a name that is none of them is a problem and gives `fallback`.
template <class Kind, std::size_t Count>
Kind ReadChoice(engine::JsonReader& reader, const engine::JsonReader::Node& node,
                const NamedKind<Kind> (&choices)[Count], Kind fallback) {
    const std::string name = reader.AsString(node);
    for (const NamedKind<Kind>& choice : choices) {
        if (name == choice.name) {
            return choice.kind;
        }
    }
    // An unknown name such as \"cap\" is reported with the full list of choices. An empty one
    // gives the fallback without a problem raised here.
    if (!name.empty()) {
        reader.Problem(node, ChoiceList(choices));
    }
    return fallback;
}

}  // namespace

std::shared_ptr<engine::Material> CastleConfigReader::ReadMaterial(const Node& object,
                                                                   const char* field) {
    auto material = std::make_shared<engine::Material>(field);
    material->SetColor(reader_.ColorValue(object, field));
    return material;
}

void CastleConfigReader::ReadMaterials(MaterialInfoSo& materials,
                                       std::shared_ptr<engine::Material>& stone) {
    const Node node = reader_.Field(reader_.Root(), "materialInfoSo");
    materials.playerMaterial = ReadMaterial(node, "playerMaterial");
    materials.enemyMaterial = ReadMaterial(node, "enemyMaterial");
    materials.deathMaterial = ReadMaterial(node, "deathMaterial");
    stone = ReadMaterial(reader_.Root(), "stoneColor");
    stone->SetPattern(ReadSurfacePattern(reader_, reader_.Root(), "stonePattern"));
}

// Needs `stone` complete, pattern included, since the trim is a copy and later changes to the
// stone would not reach it. With a null stone the trim starts from a blank material and gets just
// its name and colour. The slit is a material of its own, without the stone's pattern.
CastleMasonry CastleConfigReader::ReadMasonry(const std::shared_ptr<engine::Material>& stone) {
    const Node node = reader_.Field(reader_.Root(), "castleLook");
    CastleMasonry masonry;
    // A copy, so whatever else the stone's material says holds for its trim as well.
    masonry.trim =
        stone ? std::make_shared<engine::Material>(*stone) : std::make_shared<engine::Material>();
    masonry.trim->SetName("trimColor");
    masonry.trim->SetColor(reader_.ColorValue(node, "trimColor"));
    masonry.slit = ReadMaterial(node, "slitColor");
    return masonry;
}

void CastleConfigReader::ReadTeamLooks(const MaterialInfoSo& materials, TeamLook& player,
                                       TeamLook& enemy) {
    const Node node = reader_.Field(reader_.Root(), "teamLook");
    player = ReadTeamLook(reader_.Field(node, "player"));
    // The banner shares the side's material rather than copying it, so a change to that material
    // shows on the banner too.
    player.banner.material = materials.playerMaterial;
    const Node enemyNode = reader_.Field(node, "enemy");
    enemy = ReadTeamLook(enemyNode);
    enemy.banner.material = materials.enemyMaterial;
    // The banner's shape is the cue that does not hang on telling colours apart.
    if (player.banner.shape == enemy.banner.shape && enemyNode.present()) {
        // Two sides that both say \"pennant\", or both keep the default, end here; the looks are
        // still handed back as read. Without an enemy node the test is skipped, as its shape would
        // be a mere default.
        reader_.Problem(reader_.Field(enemyNode, "banner"),
                        "a banner shape other than the player's");
    }
}

TeamLook CastleConfigReader::ReadTeamLook(const Node& node) {
    TeamLook look;
    look.cloth = reader_.ColorValue(node, "cloth");
    const Node banner = reader_.Field(node, "banner");
    const std::string shape = reader_.AsString(banner);
    // \"flag\" assigns nothing, so it relies on being the default shape of TeamLook. An unknown
    // word is reported and keeps that default as well.
    if (shape == "pennant") {
        look.banner.shape = BannerShape::Pennant;
    } else if (shape != "flag" && !shape.empty()) {
        reader_.Problem(banner, "\"flag\" or \"pennant\"");
    }
    return look;
}

ArcherModelInfo CastleConfigReader::ReadArcherModel(const Node& node) {
    ArcherModelInfo model;
    model.name = reader_.String(node, "name");
    model.levelIndex = reader_.Int(node, "levelIndex", 0);
    model.health = reader_.Int(node, "health", 1, kMaxHealth, 1);
    // 1.8 is the figure height the skeleton is built for, which gives a scale of 1.
    model.height = reader_.Float(node, "height", 1.0f, 3.0f, 1.8f);
    model.skinColor = reader_.ColorValue(node, "skinColor");
    model.clothColor = reader_.ColorValue(node, "clothColor");
    model.headgearColor = reader_.ColorValue(node, "headgearColor");
    model.headgear = ReadChoice(reader_, reader_.Field(node, "headgear"), kHeadgears,
                                ArcherModelInfo::Headgear::Hood);
    // The back piece may be left out, and the model then keeps its own default; headgear is read
    // as a plain field instead.
    if (const auto back = reader_.OptionalField(node, "back")) {
        model.back = ReadChoice(reader_, *back, kBacks, ArcherModelInfo::Back::None);
    }
    model.bowLength = reader_.Float(node, "bowLength", 0.5f, 2.0f, 1.0f);
    return model;
}

std::vector<ArcherModelInfo> CastleConfigReader::ReadArcherModels() {
    const Node list = reader_.Field(reader_.Root(), "archerModels");
    std::vector<ArcherModelInfo> models;
    for (const Node& node : reader_.Elements(list, kArcherModels)) {
        models.push_back(ReadArcherModel(node));
    }
    return models;
}

void CastleConfigReader::ReadCharacterSo(CharacterSo& characterSo) {
    const Node node = reader_.Field(reader_.Root(), "characterSo");
    characterSo.characterEvoDifference = reader_.Int(node, "characterEvoDifference", 1, 100, 1);
    characterSo.currentChar = reader_.String(node, "currentChar");
    characterSo.currentCharUpgrade = reader_.String(node, "currentCharUpgrade");
}

void CastleConfigReader::ReadEnemyPowerSo(EnemyPowerSo& enemyPowerSo) {
    const Node node = reader_.Field(reader_.Root(), "enemyPowerSo");
    enemyPowerSo.startHealth = reader_.Int(node, "startHealth", 1, kMaxHealth, 1);
    enemyPowerSo.healthDivider = reader_.Int(node, "healthDivider", 1, 1000, 1);
    enemyPowerSo.currentHealthString = reader_.String(node, "currentHealthString");
    // Optional: without it the health grows for ever.
    if (const auto cap = reader_.OptionalField(node, "maxHealth")) {
        // startHealth is the lower bound here, so it must be read first: a start of 5 makes 5 the
        // lowest cap in range. Without the field maxHealth stays as the caller set it.
        enemyPowerSo.maxHealth =
            reader_.AsInt(*cap, enemyPowerSo.startHealth, kMaxHealth, enemyPowerSo.startHealth);
    }
}

// The value is one layer number from 1 to 31, not a set of bits, whatever the field's name
// suggests: 8 means layer 8. Both castles read it through here and so share the limits.
int CastleConfigReader::ReadLayerNumber(const Node& castle) {
    return reader_.Int(castle, "deActiveLayerMask", 1, 31, 1);
}

std::vector<LayoutCastlePart> CastleConfigReader::ReadParts(const Node& castle, const char* field,
                                                            std::size_t minimum, int archerModels) {
    std::vector<LayoutCastlePart> parts;
    for (const Node& node : reader_.Elements(reader_.Field(castle, field), minimum)) {
        parts.push_back(LayoutCastlePart::Read(reader_, node, archerModels));
    }
    return parts;
}

PlayerCastleInfo CastleConfigReader::ReadPlayerCastle(int archerModels) {
    const Node node = reader_.Field(reader_.Root(), "playerCastle");
    PlayerCastleInfo castle;
    castle.position = reader_.Vec3(node, "position");
    castle.deActiveLayerMask = ReadLayerNumber(node);
    // The castle needs at least one part to stand on, while the list of available parts may be
    // empty. archerModels goes on to each part's own reader.
    castle.castleParts = ReadParts(node, "castleParts", 1, archerModels);
    castle.availableCastleParts = ReadParts(node, "availableCastleParts", 0, archerModels);
    return castle;
}

int CastleConfigReader::ReadEnemyDeActiveLayerMask() {
    return ReadLayerNumber(reader_.Field(reader_.Root(), "enemyCastle"));
}

}  // namespace game
