#pragma once
// Reads the "backgroundColorSo" section of assets/config/sky.json into the sky asset: the
// colours, the wins between steps, the three key names and the sky material with its horizon
// colour; and the scenery around the field: the "ground" material (colour and pattern) and the
// "horizon"'s hills and clouds. Problems go to the reader's list, one line per bad field.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/resources/JsonReader.h"
#include "game/presentation/BackgroundColorSo.h"

namespace game {

class SkyConfigReader {
public:
    explicit SkyConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    void ReadBackgroundColorSo(BackgroundColorSo& sky);
    std::shared_ptr<engine::Material> ReadGround();
    engine::Horizon ReadHorizon();

private:
    engine::JsonReader& reader_;
};

}  // namespace game
