#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "gx/GxRef.h"

namespace gx {

// A last-in first-out stack of spare objects; grows on demand, never shrinks.
template <class T>
class GxPool {
public:
    using Factory = std::function<Ref<T>()>;

    GxPool() : _class([] { return gx::make<T>(); }) {}
    explicit GxPool(Factory factory) : _class(std::move(factory)) {}

    Ref<T> get() {
        if (_pool.empty()) return _class();
        Ref<T> obj = std::move(_pool.back());
        _pool.pop_back();
        return obj;
    }

    // Searches the list so that an object is never pooled twice.
    void put(const Ref<T>& obj) {
        if (!obj) return;
        if (std::find(_pool.begin(), _pool.end(), obj) != _pool.end()) return;
        obj->destroy();
        _pool.push_back(obj);
    }

    // For types that keep their own in-pool flag.
    void putUnsafe(const Ref<T>& obj) {
        if (!obj) return;
        obj->destroy();
        _pool.push_back(obj);
    }

    void preAllocate(int32_t count) {
        for (int32_t i = 0; i < count; ++i) _pool.push_back(_class());
    }

    std::vector<Ref<T>> clear() {
        std::vector<Ref<T>> old;
        old.swap(_pool);
        return old;
    }

    int32_t get_length() const { return static_cast<int32_t>(_pool.size()); }
    int32_t length() const { return get_length(); }

private:
    std::vector<Ref<T>> _pool;
    Factory _class;
};

} // namespace gx
