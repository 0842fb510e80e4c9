#pragma once
// The entry of a fixed table (bindings, actions) with the given name, or null: the UI
// assets' tables are looked up by the names their files use.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace game {

template <class Entry, std::size_t N>
const Entry* FindNamed(const std::array<Entry, N>& table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const Entry& entry) { return entry.name == name; });
    return found != table.end() ? &*found : nullptr;
}

}  // namespace game
