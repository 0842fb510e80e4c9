#include "engine/prefs/Prefs.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

PreferenceStore* installed = nullptr;

}  // namespace

PreferenceStore& Prefs::Store() {
    // Checked in release builds too: a missing store is a start-up bug that must not turn
    // into a null dereference.
    if (!installed) {
        std::fputs("Prefs::Store(): no preference store is installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void Prefs::Install(PreferenceStore* store) {
    installed = store;
}

int Prefs::GetInt(std::string_view key) {
    return Store().GetInt(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

}  // namespace engine
