#include "JsonOutput.h"

#include <algorithm>

namespace planhost {

void JsonOutput::Grow(size_t more) {
    const size_t capacity = std::max({size_t(4096), 2 * m_capacity, m_size + more});
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (m_size > 0) std::memcpy(bytes.get(), m_bytes.get(), m_size);
    m_bytes = std::move(bytes);
    m_capacity = capacity;
}

}  // namespace planhost
