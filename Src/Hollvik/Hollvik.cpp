#include "Hollvik/Hollvik.h"

#include <algorithm>
#include <iterator>

Hollvik::Hollvik() {
    // Unknown until the parts are looked up; -1 matches no placed object.
    std::fill(std::begin(m_libpart_index), std::end(m_libpart_index), -1);
}

Hollvik::~Hollvik() = default;
