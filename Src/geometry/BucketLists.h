// Items listed by bucket, the storage of the indexes' cells, rows and fans:
// the items of bucket k, in item order, each once, in one array.
#pragma once

#include <cstddef>
#include <vector>

class BucketLists {
public:
    // each_bucket(i, visit) calls visit(k) for every bucket k of item i, each
    // once, ascending or not; buckets lie in [0, buckets).
    template <class EachBucket>
    void Build(int buckets, std::size_t items, EachBucket&& each_bucket) {
        // Count the entries of every bucket, then fill them in item order.
        m_first.assign(std::size_t(buckets) + 1, 0);
        for (std::size_t i = 0; i < items; ++i) each_bucket(i, [&](int k) { ++m_first[std::size_t(k) + 1]; });
        for (std::size_t k = 1; k < m_first.size(); ++k) m_first[k] += m_first[k - 1];
        m_entries.resize(std::size_t(m_first.back()));
        std::vector<int> fill(m_first.begin(), m_first.end() - 1);
        for (std::size_t i = 0; i < items; ++i)
            each_bucket(i, [&](int k) { m_entries[std::size_t(fill[std::size_t(k)]++)] = int(i); });
    }

    // No buckets and no items; the storage stays for the next Build.
    void Clear() {
        m_first.clear();
        m_entries.clear();
    }

    const int* begin(int k) const { return m_entries.data() + m_first[std::size_t(k)]; }
    const int* end(int k) const { return m_entries.data() + m_first[std::size_t(k) + 1]; }
    std::size_t Entries() const { return m_entries.size(); }

private:
    std::vector<int> m_first;
    std::vector<int> m_entries;
};
