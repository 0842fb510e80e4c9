#pragma once
// A demo scene component for the save files: its buttons store dataInfos in the named file
// and read it back. Nothing in the game calls it.

#include <string>

#include "engine/core/Component.h"
#include "game/services/GameDataInfos.h"
#include "game/services/SaveFileType.h"

namespace Save_System::Demo {

class DataSaveDemo : public engine::Component {
public:
    GameDataInfos dataInfos;
    std::string fileName;
    Scripts::SaveFileType saveFileType = Scripts::SaveFileType::TextFile;

    // Both throw DataSaveError as DataSaveManager does.
    void SaveData();
    // Leaves dataInfos as it is when there is no such file.
    void GetData();
};

}  // namespace Save_System::Demo
