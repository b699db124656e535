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
        // In memory where the system offers it: the plans saved and
        // reopened there cost no disk writes.
        static const std::filesystem::path dir =
            (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path()) /
            ("hollvik-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Add-Ons");
        std::filesystem::copy_file(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv",
                                   dir / "Add-Ons/hollvik_master.csv",
                                   std::filesystem::copy_options::overwrite_existing);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        return dir.string();
    }();
    return home;
}

}  // namespace hollvik_fuzz
