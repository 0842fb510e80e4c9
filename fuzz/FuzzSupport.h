#pragma once
// What the fuzz targets share: the shipped asset folder, a quiet log, a scratch folder, and
// a check that stops the run with a message (libFuzzer keeps the input that got there).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "support/TempFolder.h"

namespace fuzzing {

inline std::filesystem::path ShippedAssets() {
    return QUELLMOOR_SOURCE_ASSETS;
}

// Every damaged input is meant to log an error; thousands of them on stderr would hide
// libFuzzer's own report.
inline void QuietLog() {
    engine::Log::SetStderrEnabled(false);
}

// One folder per fuzzing process, removed at a normal exit.
inline const std::filesystem::path& ScratchFolder() {
    static testing_support::TempFolder folder;
    return folder.path();
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz harness: cannot write %s\n", file.c_str());
        std::abort();
    }
}

// A broken promise of the code under test, not a harness problem.
inline void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// A loader's problems are one line each, however odd the names in the file are.
inline void ExpectOneLineEach(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        Expect(!problem.empty() && problem.find_first_of("\r\n") == std::string::npos,
               "a problem is not one line");
    }
}

}  // namespace fuzzing
