/*
 * Pools list cells in one singly linked free list shared by the class. recycle takes from its head
 * or allocates, destroy pushes a whole chain onto it, and clearCache deletes every pooled cell and
 * zeroes the count.
 */
#include "gx/system/GxList.h"

#include "gx/GxObject.h"

namespace gx {

GxList* GxList::recycle() {
    if (!_cachedListsHead) return new GxList();
    GxList* cell = _cachedListsHead;
    _cachedListsHead = cell->next;
    --_NUM_CACHED_GX_LIST;
    cell->exists = true;
    cell->next = nullptr;
    return cell;
}

void GxList::destroy() {
    // Iterative, so long lists need no deep recursion.
    GxList* cell = this;
    // The walk stops at a cell already pooled (exists false), so no cell is pushed onto the pool
    // twice.
    while (cell && cell->exists) {
        GxList* following = cell->next;
        cell->object.reset();
        cell->exists = false;
        cell->next = _cachedListsHead;
        _cachedListsHead = cell;
        ++_NUM_CACHED_GX_LIST;
        cell = following;
    }
}

void GxList::clearCache() {
    while (_cachedListsHead) {
        GxList* cell = _cachedListsHead;
        _cachedListsHead = cell->next;
        delete cell;
    }
    _NUM_CACHED_GX_LIST = 0;
}

} // namespace gx
