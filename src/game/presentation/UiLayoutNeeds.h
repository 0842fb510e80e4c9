#pragma once
// What the game needs of a UI layout that read without problems, each missing piece one
// problem line naming the field:
// - every binding of the file's schema, each view starting shown or hidden as expected;
// - every button action on some button;
// - the elements its builders find by name (for the HUD: the power-up bar and the upgrade
//   panel), with their parts;
// - all of these reachable: not switched off (themselves or above) unless the game switches
//   them on, and no action button inside a view that hides itself.
// A layout that passes can be played: the Play, Continue, Restart and Claim buttons can be
// pressed, and nothing the game writes to is missing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/presentation/UiLayoutDesc.h"
#include "game/presentation/UiLayoutSchema.h"
#include "game/presentation/UiNeededPart.h"

namespace game {

class UiLayoutNeeds {
public:
    UiLayoutNeeds(engine::JsonReader& reader, const UiLayoutSchema& schema)
        : reader_(reader), schema_(schema) {}

    void Check(const UiLayoutDesc& layout);

private:
    // An element with its path, "elements[4].children[0]", and where it cannot be reached.
    struct Placed {
        const UiElementDesc* element = nullptr;
        std::string path;
        std::string switchedOffAt;   // the element at or above it that nothing switches on
        std::string hiddenByViewAt;  // the view at or above it that hides itself
        float hidesAfter = 0.0f;     // that view's seconds
    };

    void Collect(const std::vector<UiElementDesc>& elements, const std::string& path,
                 const Placed& parent);
    bool SwitchedOnByTheGame(const UiElementDesc& element) const;
    const Placed* Named(std::string_view name) const;
    const Placed* BoundTo(std::string_view binding) const;
    const Placed* FirstRunning(std::string_view action) const;
    // What is missing is said first, then what is there but cannot be reached.
    void ReportMissing();
    void ReportUnreachable();
    void CheckStartState(const Placed& placed, const UiBindRule& binding);
    void CheckPressable(std::string_view action);
    // A problem when `placed` sits in a switched-off element; `what` says why it is needed.
    void CheckSwitchedOn(const Placed& placed, const std::string& what);
    void Missing(std::string_view field, std::string_view expected);

    engine::JsonReader& reader_;
    const UiLayoutSchema& schema_;
    std::vector<UiNeededPart> needs_;
    std::vector<Placed> placed_;
    std::set<std::string> reported_;  // elements named once, however much they hold
};

}  // namespace game
