#pragma once
// The figures of the Statistics page as the player reads them: for every figure the name of
// the page's text element that shows it and the text it shows. The labels beside them are
// authored with the page.

#include <string>
#include <vector>

#include "game/presentation/UiNeededPart.h"
#include "game/shell/StatisticsInfo.h"

namespace game {

struct StatisticsLine {
    std::string element;  // "StatisticLevelsWon"
    std::string value;    // "12"
};

class StatisticsPage {
public:
    static std::vector<StatisticsLine> Lines(const StatisticsInfo& figures);
    // The text elements the page needs, one a figure.
    static std::vector<UiNeededPart> NeededParts();
    // Whole seconds as hours, minutes and seconds: "0:00:59", "12:05:00".
    static std::string TimeText(int seconds);
};

}  // namespace game
