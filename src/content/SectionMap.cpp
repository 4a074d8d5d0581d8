/*
 * Keeps nodes in a vector in insertion order, with a map from name to position. Find points into
 * that vector, so a later Add can invalidate the result.
 */
#include "content/SectionMap.h"

namespace wl {

SectionNode* SectionMap::Find(std::string_view name) {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &nodes_[it->second];
}

const SectionNode* SectionMap::Find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &nodes_[it->second];
}

SectionNode& SectionMap::Add(SectionNode node) {
    // Runs before the push, while size() is still the new node's position and its name is not yet
    // moved away.
    index_.emplace(node.Name, nodes_.size());
    nodes_.push_back(std::move(node));
    return nodes_.back();
}

void SectionMap::Clear() {
    nodes_.clear();
    index_.clear();
}

}  // namespace wl
