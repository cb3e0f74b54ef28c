#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "gx/util/GxRandom.h"

namespace gx {

// Static list operations. fastSplice and swapAndPop remove in constant time
// by moving the last element into the gap, so the order is not kept.
class GxArrayUtil {
public:
    template <class T>
    static std::vector<T>& fastSplice(std::vector<T>& list, const T& element) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == element) return swapAndPop(list, static_cast<int>(i));
        }
        return list;
    }

    // A position outside the list changes nothing.
    template <class T>
    static std::vector<T>& swapAndPop(std::vector<T>& list, int position) {
        if (position < 0 || static_cast<size_t>(position) >= list.size()) return list;
        list[static_cast<size_t>(position)] = std::move(list.back());
        list.pop_back();
        return list;
    }

    template <class T>
    static void setLength(std::vector<T>& list, int newLength) {
        if (newLength < 0 || static_cast<size_t>(newLength) >= list.size()) return;
        while (list.size() > static_cast<size_t>(newLength)) list.pop_back();
    }

    template <class T>
    static T getRandom(const std::vector<T>& list, int start = 0, int end = 0) {
        return GxRandom::getObject(list, start, end);
    }

    // With recursive set, elements that are lists themselves are emptied too.
    template <class T>
    static void clearArray(std::vector<T>* list, bool recursive = false) {
        if (!list) return;
        while (!list->empty()) {
            T last = std::move(list->back());
            list->pop_back();
            if constexpr (isVector<T>::value) {
                if (recursive) clearArray(&last, true);
            } else if constexpr (isVectorRef<T>::value) {
                if (recursive && last) clearArray(last.get(), true);
            }
        }
    }
    template <class T>
    static void clearArray(std::vector<T>& list, bool recursive = false) { clearArray(&list, recursive); }

private:
    template <class T> struct isVector : std::false_type {};
    template <class U> struct isVector<std::vector<U>> : std::true_type {};
    template <class T> struct isVectorRef : std::false_type {};
    template <class U> struct isVectorRef<std::shared_ptr<std::vector<U>>> : std::true_type {};
};

} // namespace gx
