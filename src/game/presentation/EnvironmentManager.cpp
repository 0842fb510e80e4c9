#include "game/presentation/EnvironmentManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/RenderEnvironment.h"
#include "game/presentation/BackgroundColorSo.h"

namespace game {
namespace {

void ReportIndexOutsideList(int index, int count) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error("sky colour index " + std::to_string(index) +
                           " is outside the colour list of " + std::to_string(count) +
                           "; showing colour 0");
    }
}

}  // namespace

void EnvironmentManager::Awake() {
    backgroundColorSo->SetBackGroundInfo();
    SetBackGroundColor(backgroundColorSo->GetBackgroundColor());
}

void EnvironmentManager::SetBackGroundColor(int _index) {
    const BackgroundColorSo& sky = *backgroundColorSo;
    const int count = static_cast<int>(sky.backgroundColors.size());
    if (sky.skyboxMaterial == nullptr || count == 0) {
        return;  // a sky without material or colours has nothing to change
    }
    // Only a list that shrank between runs leaves a stored index past its end.
    if (_index < 0 || _index >= count) {
        ReportIndexOutsideList(_index, count);
        _index = 0;
    }
    sky.skyboxMaterial->SetColor(engine::RenderEnvironment::kSkyHigh,
                                 sky.backgroundColors[static_cast<std::size_t>(_index)]);
}

}  // namespace game
