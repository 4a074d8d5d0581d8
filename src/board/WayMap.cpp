/*
 * Keeps placements in insertion order and answers key lookups through an index rebuilt on the
 * first Find after an Add or Clear.
 */
#include "board/WayMap.h"

namespace wl {

void WayMap::Add(std::string key, PutWay way) {
    entries_.emplace_back(std::move(key), std::move(way));
    indexed_ = false;
}

const PutWay* WayMap::Find(std::string_view key) const {
    if (!indexed_) {
        index_.clear();
        // Walking backwards lets the earliest entry of a repeated key write last and win.
        for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) index_[entries_[i].first] = i;
        indexed_ = true;
    }
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void WayMap::Clear() {
    entries_.clear();
    index_.clear();
    indexed_ = false;
}

}  // namespace wl
