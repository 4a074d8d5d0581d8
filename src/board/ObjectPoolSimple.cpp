/*
 * Nodes move between an idle list and a handed-out list. The template runs for the initial fill
 * and again whenever New finds nothing idle, so the pool grows with demand and shrinks only in
 * Clear.
 */
#include "board/ObjectPoolSimple.h"

#include <algorithm>
#include <string>

#include "engine/Node.h"

namespace wl {

ObjectPoolSimple::ObjectPoolSimple(Node* poolNode, Template make, int initialCapacity)
    : transform_(poolNode), template_(std::move(make)), initialCapacity_(initialCapacity) {
    Initialize();
}

void ObjectPoolSimple::Initialize() {
    for (int i = 0; i < initialCapacity_; ++i) Make();
}

void ObjectPoolSimple::Make() {
    if (!template_ || !transform_) return;
    // Idle and used nodes together number the new one, so the first three are id0, id1 and id2.
    int count = static_cast<int>(avaiable_.size() + used_.size());
    Node* obj = template_(transform_);
    if (!obj) return;
    obj->SetName("id" + std::to_string(count));
    if (obj->activeSelf()) obj->SetActive(false);
    avaiable_.push_back(obj);
}

Node* ObjectPoolSimple::New() {
    if (avaiable_.empty()) Make();
    // Still empty when the template or the pool node is missing or the template gave null, so
    // callers must expect null.
    if (avaiable_.empty()) return nullptr;
    Node* obj = avaiable_.back();
    avaiable_.pop_back();
    used_.push_back(obj);
    obj->SetActive(true);
    return obj;
}

void ObjectPoolSimple::Return(Node* obj) {
    if (!obj) return;
    obj->SetActive(false);
    // The node may have been moved under another parent while it was out.
    obj->SetParent(transform_, false);
    used_.erase(std::remove(used_.begin(), used_.end(), obj), used_.end());
    avaiable_.push_back(obj);
}

void ObjectPoolSimple::Clear() {
    for (Node* n : avaiable_) n->Destroy();
    for (Node* n : used_) n->Destroy();
    avaiable_.clear();
    used_.clear();
}

}  // namespace wl
