// The bytes of a JSON text as it is written, a few at a time: appending is
// inline, and the buffer grows only while it is not handed on.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace planhost {

class JsonOutput {
public:
    void Append(const char* bytes, size_t size) {
        // Nothing to copy: a buffer not grown yet has no bytes to copy into.
        if (size == 0) return;
        if (size > m_capacity - m_size) Grow(size);
        std::memcpy(m_bytes.get() + m_size, bytes, size);
        m_size += size;
    }
    void Append(char byte) {
        if (m_size == m_capacity) Grow(1);
        m_bytes[m_size++] = byte;
    }
    // The bytes written since the last Clear().
    std::string_view Written() const { return std::string_view(m_bytes.get(), m_size); }
    size_t Size() const { return m_size; }
    void Clear() { m_size = 0; }

private:
    void Grow(size_t more);

    std::unique_ptr<char[]> m_bytes;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

}  // namespace planhost
