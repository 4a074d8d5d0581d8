#pragma once
// Insertion-ordered map from layout key (a word, or "Empty_n" for a filler) to its placement.
// The order is the order of the saved string and of cell creation: every word before any filler.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/PutWay.h"

namespace wl {

class WayMap {
  public:
    using Entry = std::pair<std::string, PutWay>;

    // Appends; the caller keeps keys unique (Find answers the first entry of a key).
    void Add(std::string key, PutWay way);
    const PutWay* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Clear();
    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](int i) const { return entries_[i]; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    void Reserve(int n) { entries_.reserve(n); }

  private:
    std::vector<Entry> entries_;
    // Built on the first lookup after a change: layouts are written far more often than searched.
    mutable std::unordered_map<std::string, int> index_;
    mutable bool indexed_ = false;
};

}  // namespace wl
