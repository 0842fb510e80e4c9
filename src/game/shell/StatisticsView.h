#pragma once
// The statistics page: every figure the store holds, each in its text beside its label, read
// again each time the page opens.

#include "game/shell/ShellPage.h"

namespace game {

class StatisticsView : public ShellPage {
public:
    void Refresh() override;
};

}  // namespace game
