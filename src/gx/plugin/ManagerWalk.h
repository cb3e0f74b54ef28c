#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace gx {

// The walk of a manager over its list, once per step. The list holds the
// entries already visited, then those still to visit, then those that joined
// during the walk: `next` and `end` are the bounds between them (both 0
// outside a walk). Entries may leave or join the list while the walk runs,
// through their own callbacks. Every entry that was in the list when the walk
// began is visited once, unless it leaves first; one that joins is visited
// from the next step on, so a timer started in a callback counts time from
// the next step, as one started anywhere else in the step does.
class ManagerWalk {
public:
    ManagerWalk(std::size_t& next, std::size_t& end, std::size_t size) : _next(next), _end(end) {
        _next = 0;
        _end = size;
    }
    ~ManagerWalk() { _next = _end = 0; }
    ManagerWalk(const ManagerWalk&) = delete;
    ManagerWalk& operator=(const ManagerWalk&) = delete;

    // Takes the entry at `slot` out of `list`. Outside a walk the last entry
    // takes its slot. During a walk the hole moves to the end one part at a
    // time (the last visited entry fills a hole among the visited ones, the
    // last entry to visit one among those, the last joined one the rest), so
    // no entry changes part.
    template <class T>
    static void remove(std::vector<T>& list, std::size_t slot, std::size_t& next, std::size_t& end) {
        auto fill = [&](std::size_t from) {
            if (slot != from) list[slot] = std::move(list[from]);
            slot = from;
        };
        if (slot < next) fill(--next);
        if (slot < end) fill(--end);
        fill(list.size() - 1);
        list.pop_back();
    }

private:
    std::size_t& _next;
    std::size_t& _end;
};

} // namespace gx
