/*
 * Hands out label and value pairs from one shared pool: weak takes a pair from the pool and fills
 * it, put returns it, and destroy empties it.
 */
#include "gx/util/LabelValuePair.h"

namespace gx {

GxPool<LabelValuePair>& LabelValuePair::_pool() {
    static GxPool<LabelValuePair> pool;
    return pool;
}

Ref<LabelValuePair> LabelValuePair::weak(const std::string& label, DebugValue value) {
    Ref<LabelValuePair> pair = _pool().get();
    pair->create(label, std::move(value));
    return pair;
}

LabelValuePair& LabelValuePair::create(const std::string& Label, DebugValue Value) {
    label = Label;
    value = std::move(Value);
    return *this;
}

void LabelValuePair::put() {
    // A pair that no shared_ptr owns gives nothing to lock and is not returned to the pool.
    if (Ref<LabelValuePair> me = weak_from_this().lock()) _pool().put(me);
}

void LabelValuePair::destroy() {
    label.clear();
    value = std::monostate{};
}

} // namespace gx
