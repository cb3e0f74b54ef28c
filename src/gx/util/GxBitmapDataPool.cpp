/*
 * Keeps spare bitmaps in a doubly linked list for reuse, with the newest put at the head. get
 * scans from the head and takes the first bitmap whose transparency matches and which is large
 * enough, or exactly the size when asked, and makes a new one when nothing fits. put adds at the
 * head and, once maxLength is reached, disposes the tail, which is the oldest. The next pointers
 * own the nodes; prev and _tail are plain pointers into the list.
 */
#include "gx/util/GxBitmapDataPool.h"

namespace gx {

GxBitmapDataPool::Bitmap GxBitmapDataPool::get(int32_t Width, int32_t Height, bool Transparent,
                                               std::optional<uint32_t> FillColor, bool ExactSize) {
    for (Node* node = _head.get(); node; node = node->next.get()) {
        const Bitmap& b = node->bmd;
        // A bitmap larger than asked for is accepted unless ExactSize is set, so callers may get
        // extra width or height.
        if (b->transparent() != Transparent || b->width() < Width || b->height() < Height) continue;
        if (ExactSize && (b->width() != Width || b->height() != Height)) continue;
        Bitmap found = b;
        // Unlink: the owner of the node is its previous node or the head.
        std::unique_ptr<Node>& owner = node->prev ? node->prev->next : _head;
        Node* prev = node->prev;
        // Holds the node while its owner is relinked, so the node is freed only when taken goes
        // out of scope at return.
        std::unique_ptr<Node> taken = std::move(owner);
        owner = std::move(taken->next);
        if (owner) owner->prev = prev;
        else _tail = prev;
        --length;
        if (FillColor) {
            // Only the requested area is filled; any extra area of a larger bitmap keeps its old
            // pixels.
            _rect = platform::Rectangle(0, 0, Width, Height);
            found->fillRect(_rect, *FillColor);
        }
        return found;
    }
    // Without a fill colour a new bitmap starts opaque white.
    return std::make_shared<platform::BitmapData>(Width, Height, Transparent, FillColor.value_or(0xFFFFFFFFu));
}

void GxBitmapDataPool::dropTail() {
    if (!_tail) return;
    Node* oldTail = _tail;
    if (oldTail->bmd) oldTail->bmd->dispose();
    _tail = oldTail->prev;
    if (_tail) _tail->next.reset();
    else _head.reset();
    --length;
}

void GxBitmapDataPool::put(const Bitmap& bmd) {
    if (!bmd) return;
    // With a maximum of 0 nothing is kept, and every bitmap put is disposed at once.
    if (maxLength <= 0) {
        bmd->dispose();
        return;
    }
    // Makes room by disposing the oldest entry before adding the new one.
    if (length >= maxLength) dropTail();
    auto node = std::make_unique<Node>();
    node->bmd = bmd;
    node->next = std::move(_head);
    if (node->next) node->next->prev = node.get();
    else _tail = node.get();
    _head = std::move(node);
    ++length;
}

void GxBitmapDataPool::clear() {
    for (Node* node = _head.get(); node; node = node->next.get())
        if (node->bmd) node->bmd->dispose();
    // Iteratively, so a long list does not unwind recursively.
    while (_head) _head = std::move(_head->next);
    _tail = nullptr;
    length = 0;
}

int32_t GxBitmapDataPool::set_maxLength(int32_t Value) {
    if (Value < 0) Value = 0;
    // Lowering the maximum disposes the oldest bitmaps until the list fits; a negative value
    // counts as 0 and empties the pool.
    if (Value != maxLength)
        while (length > Value) dropTail();
    maxLength = Value;
    return maxLength;
}

} // namespace gx
