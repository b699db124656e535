// One object placement as a table row: the settings it runs under, the call,
// the part it must be an object of, its element fields and the parameter
// values it must hand over. The placement tests run such tables through the
// fake host and through the stand-in host with the maker's library.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "Hollvik/Hollvik.h"
#include "HostApi.h"

namespace coretest {

using Value = std::variant<double, std::string>;

struct Fields {
    double x, y, angle, level, a, b;
    int head_byte;
};

struct PlacementCase {
    const char* label;
    std::function<void()> settings;
    std::function<int(Hollvik&, int*, int*)> place;
    const char* part;
    Fields fields;
    std::map<std::string, Value> params;
};

inline void ExpectFields(const ApiElement& e, const Fields& fields, const std::string& label) {
    EXPECT_DOUBLE_EQ(e.object.pos.x, fields.x) << label;
    EXPECT_DOUBLE_EQ(e.object.pos.y, fields.y) << label;
    EXPECT_DOUBLE_EQ(e.object.angle, fields.angle) << label;
    EXPECT_DOUBLE_EQ(e.object.level, fields.level) << label;
    EXPECT_DOUBLE_EQ(e.object.a, fields.a) << label;
    EXPECT_DOUBLE_EQ(e.object.b, fields.b) << label;
    EXPECT_EQ(e.head.head_byte, fields.head_byte) << label;
}

}  // namespace coretest
