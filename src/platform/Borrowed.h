// Borrowed: a working list that keeps its capacity from one use to the next, so a list made again
// on every call stops allocating once it has grown. A use borrows the kept list, emptied, and gives
// it back, emptied, when it ends; a use nested inside another (a call that comes back into the same
// function) borrows an empty list of its own, so neither sees the other's items.
//
//     engine::Borrowed counts(counts_);  // counts_: a std::vector kept for this (static, to
//                                          // keep it across scenes)
//     counts->push_back(...);
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class T, class Allocator>
class Borrowed {
public:
    explicit Borrowed(std::vector<T, Allocator>& kept) : kept_(kept), list_(std::move(kept)) {
        list_.clear();
    }
    ~Borrowed() {
        list_.clear();  // nothing the use held outlives it
        if (list_.capacity() >= kept_.capacity()) {
            kept_ = std::move(list_);
        }
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T, Allocator>& operator*() { return list_; }
    std::vector<T, Allocator>* operator->() { return &list_; }

private:
    std::vector<T, Allocator>& kept_;
    std::vector<T, Allocator> list_;
};

}  // namespace engine
