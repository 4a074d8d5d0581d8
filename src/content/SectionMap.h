#pragma once
// Sections by name, enumerated in the order each first appeared in the pack (the scripture
// views list the books in that order).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/SectionNode.h"

namespace wl {

class SectionMap {
  public:
    SectionNode* Find(std::string_view name);
    const SectionNode* Find(std::string_view name) const;
    bool ContainsKey(std::string_view name) const { return Find(name) != nullptr; }
    SectionNode& Add(SectionNode node);  // the caller makes sure the name is new
    void Clear();
    std::size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    std::vector<SectionNode>::const_iterator begin() const { return nodes_.begin(); }
    std::vector<SectionNode>::const_iterator end() const { return nodes_.end(); }
    const SectionNode& operator[](std::size_t i) const { return nodes_[i]; }

  private:
    std::vector<SectionNode> nodes_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace wl
