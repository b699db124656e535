// A host with a small library for the host's own tests, and helpers that
// call it the way the add-on does: through the host table.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Encoding.h"
#include "HostResources.h"
#include "PlanHost.h"

namespace planhost_test {

// A resource blob of the module's format from (kind, id, payload) records.
struct BlobRecord {
    // MakeBlob writes these fields in declaration order and puts the payload's byte length between
    // id and payload.
    uint32_t kind;
    int32_t id;
    std::string payload;
};

// The blob is the 8 magic bytes, a record count, then for each record the kind, id and payload
// length as 32-bit numbers and the raw payload. Nothing is padded or terminated: one record with a
// 3-byte payload gives 8 + 4 + 12 + 3 = 27 bytes.
inline std::vector<unsigned char> MakeBlob(const std::vector<BlobRecord>& records) {
    std::vector<unsigned char> blob(API_RESOURCE_MAGIC, API_RESOURCE_MAGIC + 8);
    auto put = [&](uint32_t v) {
        // Shifting out the lowest byte first makes the numbers little-endian on any machine:
        // 0x0102 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) blob.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put(uint32_t(records.size()));
    for (const BlobRecord& r : records) {
        put(r.kind);
        // The cast keeps the bits of a negative id, so -1 is written as four FF bytes.
        put(uint32_t(r.id));
        put(uint32_t(r.payload.size()));
        blob.insert(blob.end(), r.payload.begin(), r.payload.end());
    }
    return blob;
}

// BuildPlan in the plan file tests picks parameters of the first part by position, so new ones
// belong at the end of its list, and even then its own index 5 must move.
inline const char* kSmallLibrary = R"({"format": "hollvik-library", "version": 1,
  "parts": [
    {"name": "Hollvikボード", "a": 1.0, "b": 1.0, "symbol": "coords",
     "params": [
       {"name": "ZZYZX", "type": "length", "value": 0.05},
       {"name": "num_coords", "type": "integer", "value": 0},
       {"name": "coords", "type": "real", "dim1": 4, "dim2": 2},
       {"name": "IRO", "type": "text", "value": "ﾅﾁｭﾗﾙ"},
       {"name": "No", "type": "text", "dim1": 3, "dim2": 1, "value": ["表", "", "x"]}
     ]},
    {"name": "Hollvik束柱", "a": 0.09, "b": 0.09, "symbol": "pillar",
     "params": [{"name": "RAD", "type": "angle"}, {"name": "dsno", "type": "integer", "value": 0}]}
  ]})";

class HostFixture : public ::testing::Test {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.LoadLibraryText(kSmallLibrary, "small", &error)) << error;
    }

    const ApiHostFuncs& T() const { return host.HostTable(); }
    ApiContext C() { return host.Context(); }

    // The caller owns the handle. For size 0 the copy is skipped, since the data pointer of an
    // empty vector may be null.
    ApiHandle NewHandle(const void* data, size_t size) {
        ApiHandle h = T().handle_new(C(), size);
        if (size > 0) std::memcpy(T().handle_data(C(), h), data, size);
        return h;
    }
    template <typename Item>
    ApiHandle NewArray(const std::vector<Item>& items) {
        // Items are copied as raw bytes, so Item must be trivially copyable.
        return NewHandle(items.data(), items.size() * sizeof(Item));
    }

    // A polyline record and memo as the add-on would build them.
    void MakePolyline(const std::vector<ApiCoord>& points, const std::vector<ApiArc>& arcs, ApiElement* e,
                      ApiMemo* m) {
        *e = ApiElement{};
        *m = ApiMemo{};
        e->head.type = API_ELEM_POLYLINE;
        e->attr[0] = 4;
        // Slot 0 is a filler because points are numbered from 1: three points give four coords but
        // a point_count of 3.
        std::vector<ApiCoord> coords{{0, 0}};
        coords.insert(coords.end(), points.begin(), points.end());
        e->poly.point_count = int32_t(points.size());
        e->poly.arc_count = int32_t(arcs.size());
        m->coords = NewArray(coords);
        if (!arcs.empty()) m->arcs = NewArray(arcs);
    }

    // The conversion result is dereferenced unchecked, so the text must have a cp932 form.
    static std::string Cp932(const std::string& utf8) { return *planhost::Utf8ToCp932(utf8); }

    planhost::PlanHost host;
};

}  // namespace planhost_test
