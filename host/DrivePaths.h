// Where the Windows drives live on this system. The host product keeps its
// configuration as drive-letter paths (registry values and ini files name
// "C:\QEV\QEVMng.exe"); planhost keeps each drive as a folder of its home,
// so that a copied home keeps working:
//
//   C:\QEV\QEVMng.exe   ->  HOME/drive_c/QEV/QEVMng.exe   (letter in lower case)
//   d:data\plan.mdb     ->  HOME/drive_d/data/plan.mdb    (drive-relative alike)
//   \srv\home\planhost  ->  /srv/home/planhost            (no drive: the path itself)
//
// Programs started by planhost find the home in the environment variable
// PLANHOST_HOME and turn their path arguments by the same rule.
#pragma once

#include <optional>
#include <string>

namespace planhost {

inline constexpr const char* kHomeVariable = "PLANHOST_HOME";

// The home folder's sub-folder for a drive letter ("drive_c"); nullopt for
// a character that is not an ASCII letter.
std::optional<std::string> DriveFolder(char letter);

// True when the path starts with a drive letter and a colon.
bool HasDriveLetter(const std::string& windows_path);

// A Windows path (cp932, '\' separated) as a path of this file system
// (UTF-8, '/' separated). A drive-letter path needs the home (native, no
// trailing '/'); without one, or for text that is not cp932, nullopt.
std::optional<std::string> WindowsToHomePath(const std::string& windows_path, const std::string& native_home);

}  // namespace planhost
