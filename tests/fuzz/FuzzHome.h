// The host home the harnesses share: made once per process in the temporary
// folder, with the example home's product master.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hollvik_fuzz {

inline const std::string& FuzzHome() {
    static const std::string home = [] {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("hollvik-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Add-Ons");
        std::filesystem::copy_file(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv",
                                   dir / "Add-Ons/hollvik_master.csv",
                                   std::filesystem::copy_options::overwrite_existing);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("hollvik-fuzz-" + std::to_string(::getpid())),
                ignored);
        });
        return dir.string();
    }();
    return home;
}

}  // namespace hollvik_fuzz
