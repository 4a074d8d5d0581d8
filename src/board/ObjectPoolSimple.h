#pragma once
// A pool of interface objects made from one template (a function that builds a subtree). Idle
// objects wait inactive under the pool's own node; New hands one out active, Return takes it back.
#include <functional>
#include <vector>

namespace wl {

class Node;

class ObjectPoolSimple {
  public:
    using Template = std::function<Node*(Node* parent)>;

    ObjectPoolSimple(Node* poolNode, Template make, int initialCapacity = 0);
    void Initialize();
    Node* New();
    void Return(Node* obj);
    void Clear();
    int availableCount() const { return static_cast<int>(avaiable_.size()); }
    int usedCount() const { return static_cast<int>(used_.size()); }

  private:
    void Make();
    Node* transform_;
    Template template_;
    int initialCapacity_;
    std::vector<Node*> avaiable_;
    std::vector<Node*> used_;
};

}  // namespace wl
