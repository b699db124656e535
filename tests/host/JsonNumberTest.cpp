#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "JsonNumber.h"

namespace {

using planhost::kJsonNumberRoom;
using planhost::RecentJsonNumbers;
using planhost::WriteJsonNumber;

std::string Written(double value) {
    char buffer[kJsonNumberRoom];
    return std::string(buffer, WriteJsonNumber(buffer, value));
}

std::string AsNlohmannWrites(double value) { return nlohmann::json(value).dump(); }

double FromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Every number a plan file holds reads back to the same value only while its
// bytes are those nlohmann::json writes; saved plans stay byte for byte.
TEST(JsonNumber, WritesEveryKindOfDoubleAsNlohmannJsonDoes) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  0.015499999999999958,
                                  40.01050000000001,
                                  2228258.0,
                                  1e-5,
                                  1e-4,
                                  0.0001234,
                                  123456789012345.0,
                                  999999999999999.0,
                                  1e15,
                                  1e15 + 1,
                                  -1e15,
                                  9007199254740991.0,
                                  9007199254740992.0,
                                  1e16,
                                  1e22,
                                  1e23,
                                  1.7976931348623157e308,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Powers of ten and their neighbours, where the form changes from plain
    // digits to an exponent.
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern: every exponent, subnormals, infinities, NaNs.
        values.push_back(FromBits(random()));
        // Whole numbers on both sides of the limit of plain digits.
        const int64_t whole = int64_t(random() % 20000000000000000ULL);
        values.push_back(double(whole));
        values.push_back(-double(whole % 1000000));
        // Lengths and coordinates as a deck has them: millimetres in metres.
        values.push_back(double(int64_t(random() % 200000)) * 0.001 - 50.0);
        values.push_back(double(int64_t(random() % 2000)) / 7.0);
    }
    size_t differ = 0;
    for (double v : values) {
        const std::string expected = AsNlohmannWrites(v);
        const std::string written = Written(v);
        if (written != expected && ++differ <= 10) ADD_FAILURE() << expected << " written as " << written;
    }
    EXPECT_EQ(differ, 0u);
}

// Numbers met again, numbers that share a slot and forms too long to keep
// all come out as they are written afresh.
TEST(JsonNumber, RecentFormsAreTheFormsOfTheirOwnNumbers) {
    std::mt19937_64 random(7);
    std::vector<double> pool = {-1.2345678901234567e-308, 0.1, -0.0, 0.0};
    for (int i = 0; i < 20000; ++i) pool.push_back(double(int64_t(random() % 100000)) / 997.0);
    RecentJsonNumbers recent;
    size_t differ = 0;
    for (int i = 0; i < 300000; ++i) {
        // Mostly a few hundred numbers, now and then any of the pool.
        const size_t pick = i % 5 == 0 ? random() % pool.size() : random() % 300;
        const double v = pool[pick];
        if (std::string(recent.Form(v)) != Written(v) && ++differ <= 10)
            ADD_FAILURE() << Written(v) << " came out as " << recent.Form(v);
    }
    EXPECT_EQ(differ, 0u);
}

}  // namespace
