#include "engine/prefs/Prefs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/prefs/StoredIntGuard.h"

namespace engine {
namespace {

PreferenceStore* installed = nullptr;
// For the installed store. Held by pointer: GCC 12 warns, wrongly, that an optional of it may
// be read uninitialised in optimised builds.
std::unique_ptr<StoredIntGuard> guard;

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

PreferenceStore* Prefs::Installed() {
    return installed;
}

void Prefs::Install(PreferenceStore* store) {
    installed = store;
    guard.reset();
    if (store) {
        guard = std::make_unique<StoredIntGuard>(*store);
    }
}

bool Prefs::IsInstalled() {
    return installed != nullptr;
}

int Prefs::GetInt(std::string_view key, IntRange valid) {
    Store();  // stops the program when none is installed
    return guard->Read(key, valid);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

}  // namespace engine
