#include "takeoff/OffcutList.h"

#include <algorithm>
#include <iterator>

void OffcutList::clear() {
    m_blocks.clear();
    m_last.clear();
    m_size = 0;
}

void OffcutList::Insert(double length) {
    ++m_size;
    if (m_blocks.empty()) {
        m_blocks.push_back({length});
        m_last.push_back(length);
        return;
    }
    // The first block whose longest is not below the length takes it; a
    // length above them all goes to the end of the last block.
    size_t b = size_t(std::lower_bound(m_last.begin(), m_last.end(), length) - m_last.begin());
    if (b == m_blocks.size()) --b;
    std::vector<double>& block = m_blocks[b];
    block.insert(std::upper_bound(block.begin(), block.end(), length), length);
    m_last[b] = block.back();
    if (block.size() <= kBlockSize) return;
    // Split in two halves, the upper one a block of its own after it.
    std::vector<double> upper(block.begin() + std::ptrdiff_t(block.size() / 2), block.end());
    block.resize(block.size() / 2);
    m_last[b] = block.back();
    m_last.insert(m_last.begin() + std::ptrdiff_t(b + 1), upper.back());
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b + 1), std::move(upper));
}

bool OffcutList::FindFirstNotBelow(double piece, size_t* block, size_t* at) const {
    // The longest of all is at the end: most pieces stop here.
    if (m_last.empty() || m_last.back() < piece) return false;
    *block = size_t(std::lower_bound(m_last.begin(), m_last.end(), piece) - m_last.begin());
    const std::vector<double>& lengths = m_blocks[*block];
    *at = size_t(std::lower_bound(lengths.begin(), lengths.end(), piece) - lengths.begin());
    return true;
}

void OffcutList::Erase(size_t block, size_t at) {
    --m_size;
    std::vector<double>& lengths = m_blocks[block];
    lengths.erase(lengths.begin() + std::ptrdiff_t(at));
    if (!lengths.empty()) {
        m_last[block] = lengths.back();
        return;
    }
    m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(block));
    m_last.erase(m_last.begin() + std::ptrdiff_t(block));
}

std::vector<double> OffcutList::Values() const {
    std::vector<double> values;
    values.reserve(m_size);
    for (const std::vector<double>& block : m_blocks) values.insert(values.end(), block.begin(), block.end());
    return values;
}
