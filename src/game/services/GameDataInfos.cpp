/*
 * Converts the demo record to JSON text and back. Each direction names the members itself, so a
 * new field has to be added to both, and files saved without it are then refused. Reading goes
 * through all the fields before it throws, so one message can cover several faults.
 */
#include "game/services/GameDataInfos.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
#include "game/services/DataSaveError.h"

namespace Save_System::Demo {
namespace {

std::string OneLine(const std::vector<std::string>& problems) {
    std::string line;
    for (const std::string& problem : problems) {
        // The separator goes before every problem but the first, so "a" and "b" give "a; b".
        line += (line.empty() ? "" : "; ") + problem;
    }
    return line;
}

}  // namespace

std::string GameDataInfos::ToJson() const {
    // ordered_json keeps the members in the order they are set, which is declaration order.
    nlohmann::ordered_json json;
    json["gameLevel"] = gameLevel;
    json["randomLevel"] = randomLevel;
    json["score"] = score;
    json["isFirstTime"] = isFirstTime;
    return json.dump();
}

GameDataInfos GameDataInfos::FromJson(std::string_view json, const std::string& fileLabel) {
    std::vector<std::string> problems;
    engine::JsonReader reader(fileLabel, problems);
    GameDataInfos infos;
    if (reader.Parse(json)) {
        const engine::JsonReader::Node root = reader.Root();
        infos.gameLevel = reader.Int(root, "gameLevel");
        infos.randomLevel = reader.Bool(root, "randomLevel");
        infos.score = reader.Int(root, "score");
        infos.isFirstTime = reader.Bool(root, "isFirstTime");
    }
    // By now infos may be only partly filled, so it is returned only when there were no problems.
    if (!problems.empty()) {
        throw Scripts::DataSaveError(OneLine(problems));
    }
    return infos;
}

}  // namespace Save_System::Demo
