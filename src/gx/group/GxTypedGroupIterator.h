#pragma once
#include <functional>
#include <vector>

#include "gx/GxRef.h"

namespace gx {

// Walks a group's member list as it is now, but only over the slot count it
// had when the iterator was made. Must not outlive its group.
template <class T>
class GxTypedGroupIterator {
public:
    using Filter = std::function<bool(const Ref<T>&)>;

    GxTypedGroupIterator(const std::vector<Ref<T>>* members, Filter filter = nullptr)
        : _groupMembers(members), _filter(std::move(filter)),
          _length(members ? static_cast<int>(members->size()) : 0) {}

    bool hasNext() {
        while (_cursor < _length) {
            const Ref<T>* slot = slotAt(_cursor);
            if (!slot || !*slot || (_filter && !_filter(*slot))) ++_cursor;
            else break;
        }
        return _cursor < _length;
    }

    Ref<T> next() {
        if (!hasNext()) return nullptr;
        return *slotAt(_cursor++);
    }

private:
    // A slot past the list's current end (after it lost slots) counts as empty.
    const Ref<T>* slotAt(int i) const {
        if (!_groupMembers || i < 0 || static_cast<size_t>(i) >= _groupMembers->size()) return nullptr;
        return &(*_groupMembers)[static_cast<size_t>(i)];
    }

    const std::vector<Ref<T>>* _groupMembers;
    Filter _filter;
    int _cursor = 0;
    int _length;
};

} // namespace gx
