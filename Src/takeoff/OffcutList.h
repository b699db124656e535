// The offcuts of a stock cutter: lengths kept in ascending order in short
// sorted blocks. Finding the shortest offcut not below a piece and putting
// back what is left of it touch one or two blocks, with no allocation for
// each offcut: a large deck opens thousands of lengths, and most pieces
// find no offcut that takes them.
#pragma once

#include <cstddef>
#include <vector>

// Lengths are finite numbers: a stock cutter never keeps another.
class OffcutList {
public:
    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    void clear();

    void Insert(double length);
    // Takes the shortest offcut not below piece (of several equal ones, any:
    // they are alike) and keeps rest(offcut) in its place; false, with
    // nothing changed, when every offcut is below piece or there is none.
    template <typename Rest>
    bool ReplaceFirstNotBelow(double piece, Rest&& rest) {
        size_t block = 0, at = 0;
        if (!FindFirstNotBelow(piece, &block, &at)) return false;
        const double left = rest(m_blocks[block][at]);
        Erase(block, at);
        Insert(left);
        return true;
    }

    // Every offcut, ascending.
    std::vector<double> Values() const;

    // Lengths a block holds before it is split in two.
    static constexpr size_t kBlockSize = 128;

private:
    bool FindFirstNotBelow(double piece, size_t* block, size_t* at) const;
    void Erase(size_t block, size_t at);

    // Blocks in ascending order, none empty; m_last[b] is block b's longest.
    std::vector<std::vector<double>> m_blocks;
    std::vector<double> m_last;
    size_t m_size = 0;
};
