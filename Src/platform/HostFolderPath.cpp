#include "platform/HostFolderPath.h"

#include <cstdint>

#include "platform/NameMatch.h"
#include "platform/SystemServices.h"

namespace {

constexpr uint32_t kModulePathSize = 260;

}  // namespace

std::size_t FindLastBackslash(const char* text, std::size_t length) {
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(byte) && i + 1 < length) {
            ++i;
        } else if (byte == '\\') {
            last = i;
        }
    }
    return last;
}

bool EndsWithBackslash(const char* text, std::size_t length) {
    return length > 0 && FindLastBackslash(text, length) == length - 1;
}

std::optional<std::string> HostFolderPath(const char* tail) {
    char module[kModulePathSize] = {};
    const uint32_t length = SysGetModuleFileName(module, kModulePathSize);
    // A cut path names some other folder.
    if (length == 0 || length >= kModulePathSize) return std::nullopt;
    const std::size_t folder_end = FindLastBackslash(module, length);
    if (folder_end == std::string::npos) return std::nullopt;
    return std::string(module, folder_end) + tail;
}
