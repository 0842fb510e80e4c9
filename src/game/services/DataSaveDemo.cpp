/*
 * Moves dataInfos to and from a save file as JSON text, leaving the cipher and the file work to
 * DataSaveManager.
 */
#include "game/services/DataSaveDemo.h"

#include <optional>

#include "game/services/DataSaveManager.h"

namespace Save_System::Demo {

void DataSaveDemo::SaveData() {
    Scripts::DataSaveManager::SaveData(dataInfos.ToJson(), fileName, saveFileType);
}

void DataSaveDemo::GetData() {
    const std::optional<std::string> json =
        Scripts::DataSaveManager::GetData(fileName, saveFileType);
    if (json) {
        // FromJson throws before the assignment happens, so bad fields leave dataInfos unchanged.
        dataInfos = GameDataInfos::FromJson(*json, "save file \"" + fileName + "\"");
    }
}

}  // namespace Save_System::Demo
