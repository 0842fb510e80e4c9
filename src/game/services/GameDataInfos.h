#pragma once
// The record that the save-file demo stores: a JSON object of its four fields, under their
// own names, in this order.

#include <cstdint>
#include <string>
#include <string_view>

namespace Save_System::Demo {

struct GameDataInfos {
    std::int32_t gameLevel = 0;
    bool randomLevel = false;
    std::int32_t score = 0;
    bool isFirstTime = false;

    // Compact JSON, e.g. {"gameLevel":3,"randomLevel":false,"score":120,"isFirstTime":true}.
    std::string ToJson() const;
    // Every field must be present with its type; otherwise throws DataSaveError with one
    // line naming fileLabel and the fields at fault.
    static GameDataInfos FromJson(std::string_view json, const std::string& fileLabel);

    bool operator==(const GameDataInfos&) const = default;
};

}  // namespace Save_System::Demo
