#include "platform/HostFolderPath.h"

#include <gtest/gtest.h>

#include "platform/HostServices.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

// "表" is 0x95 0x5C in cp932: its second byte is the backslash's code.
const char kHyou[] = "\x95\x5C";

struct BackslashCase {
    const char* name;
    std::string text;
    std::size_t last;  // npos when none
    bool ends;
};

TEST(HostFolderPath, LastBackslashSkipsSecondBytes) {
    const std::size_t none = std::string::npos;
    const BackslashCase cases[] = {
        {"plain folder", "C:\\CAD\\planhost.exe", 6, false},
        {"no backslash", "planhost.exe", none, false},
        {"empty", "", none, false},
        // "C:\表\x" : the 0x5C inside 表 at 4 is no separator; the real one is at 5.
        {"second byte then separator", std::string("C:\\") + kHyou + "\\x", 5, false},
        // "C:\CAD表" : the text ends in 表's 0x5C, which is no backslash.
        {"ends in second byte", std::string("C:\\CAD") + kHyou, 2, false},
        {"ends in backslash after double-byte", std::string("C:\\") + kHyou + "\\", 5, true},
        {"lone lead byte at the end", "C:\\a\x95", 2, false},
    };
    for (const BackslashCase& c : cases) {
        EXPECT_EQ(FindLastBackslash(c.text.data(), c.text.size()), c.last) << c.name;
        EXPECT_EQ(EndsWithBackslash(c.text.data(), c.text.size()), c.ends) << c.name;
    }
}

std::string g_module_path;

uint32_t ReportModulePath(char* buffer, uint32_t size) {
    // As Windows: a path that does not fit is cut and the full size returned.
    const uint32_t length = static_cast<uint32_t>(g_module_path.size());
    if (length >= size) {
        std::memcpy(buffer, g_module_path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, g_module_path.c_str(), length + 1);
    return length;
}

std::optional<std::string> FolderPathOf(const std::string& module_path, const char* tail) {
    g_module_path = module_path;
    ApiSystemFuncs system{};
    system.size = sizeof(ApiSystemFuncs);
    system.get_module_file_name = ReportModulePath;
    HostSetTables(nullptr, &system);
    std::optional<std::string> path = HostFolderPath(tail);
    HostSetTables(nullptr, nullptr);
    return path;
}

TEST(HostFolderPath, CutsTheProgramNameAndAppendsTheTail) {
    const char* tail = "\\Add-Ons\\hollvik.ini";
    EXPECT_EQ(FolderPathOf("C:\\CAD\\planhost.exe", tail), std::string("C:\\CAD") + tail);
    // The folder "表" keeps its second byte; the program name goes.
    EXPECT_EQ(FolderPathOf(std::string("C:\\") + kHyou + "\\planhost.exe", tail),
              std::string("C:\\") + kHyou + tail);
    EXPECT_FALSE(FolderPathOf("planhost.exe", tail).has_value());
    EXPECT_FALSE(FolderPathOf("", tail).has_value());
    // A path cut to the buffer would name some other folder.
    EXPECT_FALSE(FolderPathOf("C:\\" + std::string(300, 'a') + "\\planhost.exe", tail).has_value());
    EXPECT_FALSE(HostFolderPath(tail).has_value());
}

}  // namespace
