#pragma once
// The word that the authored castles are all conquered: shown on the win screen of the last
// authored layout, from which on every level is a random one, once for the player (a stored
// key). It blocks nothing; Continue goes on as always and the level title goes on counting.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/UiNeededPart.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelInformationSo;

class EndlessModeNotice : public engine::Component {
public:
    static constexpr const char* kElement = "EndlessNotice";
    static constexpr std::string_view kShownKey = "quellmoor_endlessNoticeShown";

    engine::Ref<engine::GameObject> notice;            // authored switched off
    LevelInformationSo* levelInformationSo = nullptr;  // the shared asset

    static std::vector<UiNeededPart> NeededParts();
    // The level being won is the last of the authored list, and Continue starts endless mode.
    static bool ConquersTheAuthoredLevels(const LevelInformationSo& levels);

    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerWinResponse();
};

}  // namespace game
