#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

// A few spare bitmaps for short-lived scratch work (the rotated copies of
// pixel-exact checks), newest first; the oldest is released when full.
// Static only.
class GxBitmapDataPool {
public:
    using Bitmap = std::shared_ptr<platform::BitmapData>;

    GxBitmapDataPool() = delete;

    struct Node {
        Bitmap bmd;
        Node* prev = nullptr;
        std::unique_ptr<Node> next;
    };

    static inline int32_t maxLength = 8;
    static inline int32_t length = 0;

    // A spare bitmap at least Width x Height (exactly, with ExactSize) of the
    // same transparency, newest first, its requested area filled when a
    // colour is given; else a new bitmap (filled opaque white by default).
    static Bitmap get(int32_t Width, int32_t Height, bool Transparent = true,
                      std::optional<uint32_t> FillColor = std::nullopt, bool ExactSize = false);
    // Keeps the bitmap for reuse, releasing the oldest when the pool is full.
    // With a maximum of 0 the bitmap is released at once.
    static void put(const Bitmap& bmd);
    static void clear();
    // Below 0 counts as 0.
    static int32_t set_maxLength(int32_t Value);

    static Node* head() { return _head.get(); }
    static Node* tail() { return _tail; }

private:
    static void dropTail();
    static inline std::unique_ptr<Node> _head;
    static inline Node* _tail = nullptr;
    static inline platform::Rectangle _rect;
};

} // namespace gx
