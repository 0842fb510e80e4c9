#pragma once
// The settings asset of the save files, loaded from "Data Save Setting/Data Save Settings".

#include <string>

namespace Save_System::Scripts {

struct DataSavingSettings {
    // The text the cipher key is derived from. Files can only be read back with the same
    // value, so it belongs to the deployment; it is never logged or printed.
    std::string securityKey;
};

}  // namespace Save_System::Scripts
