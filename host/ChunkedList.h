// A list that grows and shrinks at its back, kept in chunks of a fixed
// number of values. Values of one chunk lie side by side, so a walk over
// the list reads memory in order (a deque of large records gives each
// record an allocation of its own, scattered among the other allocations
// of the plan); a value never moves while it is in the list, and growing
// never holds an old and a new storage at once.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace planhost {

template <typename T, size_t kChunkSize>
class ChunkedList {
    static_assert(kChunkSize > 0, "a chunk holds at least one value");

public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](size_t i) { return m_chunks[i / kChunkSize][i % kChunkSize]; }
    const T& operator[](size_t i) const { return m_chunks[i / kChunkSize][i % kChunkSize]; }
    T& back() { return (*this)[m_size - 1]; }
    const T& back() const { return (*this)[m_size - 1]; }

    void push_back(T value) {
        if (m_size % kChunkSize == 0) {
            // A chunk's storage is reserved whole, so that its values never move.
            m_chunks.emplace_back();
            m_chunks.back().reserve(kChunkSize);
        }
        m_chunks.back().push_back(std::move(value));
        ++m_size;
    }

    void pop_back() {
        m_chunks.back().pop_back();
        --m_size;
        if (m_chunks.back().empty()) m_chunks.pop_back();
    }

    void clear() {
        m_chunks.clear();
        m_size = 0;
    }

    // Calls visit(value) for each value in order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const std::vector<T>& chunk : m_chunks)
            for (const T& value : chunk) visit(value);
    }
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (std::vector<T>& chunk : m_chunks)
            for (T& value : chunk) visit(value);
    }

private:
    std::vector<std::vector<T>> m_chunks;
    size_t m_size = 0;
};

}  // namespace planhost
