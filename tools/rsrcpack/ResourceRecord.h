// One resource of the module's blob: kind, id and payload bytes (cp932
// texts already converted).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct ResourceRecord {
    uint32_t kind = 0;
    int32_t id = 0;
    std::string payload;
};

// A fault in a resource source, with its place as "file:line: ".
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
