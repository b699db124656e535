// Reads a fuzzer's input as a sequence of decisions, one blank-separated
// word each: a text of numbers, so that the seeds are readable and the
// mutations of digits stay near them. A word that is no number still
// decides (by its bytes); when the words run out every read answers zero,
// so each input decodes to one whole run.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace hollvik_fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_text(reinterpret_cast<const char*>(data), size) {}

    bool Empty() {
        SkipBlanks();
        return m_at >= m_text.size();
    }
    // 0 .. count - 1.
    unsigned Below(unsigned count) {
        if (count == 0) return 0;
        return static_cast<unsigned>(Integer() % count);
    }
    // One in `in`; a zero word (and the end of the input) never takes it, so
    // that the common road is the one of zeros.
    bool Chance(unsigned in) { return Below(in) == (in > 1 ? 1u : 0u); }
    // first .. last.
    int Between(int first, int last) { return first + static_cast<int>(Below(unsigned(last - first + 1))); }
    // The word as a double (1e308, inf and nan included); 0 for no number.
    double Double() {
        std::string word = Word();
        return std::strtod(word.c_str(), nullptr);
    }

private:
    void SkipBlanks() {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) ++m_at;
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == ','; }
    std::string Word() {
        SkipBlanks();
        size_t begin = m_at;
        while (m_at < m_text.size() && !IsBlank(m_text[m_at])) ++m_at;
        return m_text.substr(begin, m_at - begin);
    }
    // A non-negative number: the word's digits, else its bytes.
    uint64_t Integer() {
        std::string word = Word();
        uint64_t value = 0;
        bool digits = !word.empty();
        for (char c : word) digits = digits && c >= '0' && c <= '9';
        for (char c : word) value = digits ? value * 10 + uint64_t(c - '0') : value * 131 + uint8_t(c);
        return value;
    }

    std::string m_text;
    size_t m_at = 0;
};

}  // namespace hollvik_fuzz
