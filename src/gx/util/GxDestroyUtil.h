#pragma once
#include <vector>

#include "gx/GxRef.h"

namespace gx {

// Release helpers: each accepts a missing object and answers a null
// reference, so an owner releases and clears a member in one assignment:
//   _member = GxDestroyUtil::destroy(_member);
class GxDestroyUtil {
public:
    template <class T>
    static Ref<T> destroy(const Ref<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }

    // Empties the array from its end: the last element is released first.
    template <class T>
    static Ref<std::vector<Ref<T>>> destroyArray(const Ref<std::vector<Ref<T>>>& array) {
        if (array) destroyArray(*array);
        return nullptr;
    }
    template <class T>
    static void destroyArray(std::vector<Ref<T>>& array) {
        while (!array.empty()) {
            Ref<T> last = std::move(array.back());
            array.pop_back();
            if (last) last->destroy();
        }
    }

    template <class T>
    static Ref<T> put(const Ref<T>& object) {
        if (object) object->put();
        return nullptr;
    }

    template <class T>
    static Ref<std::vector<Ref<T>>> putArray(const Ref<std::vector<Ref<T>>>& array) {
        if (array) putArray(*array);
        return nullptr;
    }
    template <class T>
    static void putArray(std::vector<Ref<T>>& array) {
        while (!array.empty()) {
            Ref<T> last = std::move(array.back());
            array.pop_back();
            if (last) last->put();
        }
    }

    // For platform bitmaps.
    template <class B>
    static Ref<B> dispose(const Ref<B>& bitmap) {
        if (bitmap) bitmap->dispose();
        return nullptr;
    }
};

} // namespace gx
