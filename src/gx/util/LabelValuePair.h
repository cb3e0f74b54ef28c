#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxPool.h"

namespace gx {

// The value of a debug pair: nothing, a flag, an integer, a double or a text.
using DebugValue = std::variant<std::monostate, bool, int32_t, double, std::string>;

// A pooled label and value, the building block of the engine's debug strings.
class LabelValuePair : public IGxDestroyable, public std::enable_shared_from_this<LabelValuePair> {
public:
    std::string label;
    DebugValue value;

    static GxPool<LabelValuePair>& _pool();
    static Ref<LabelValuePair> weak(const std::string& label, DebugValue value);
    static Ref<LabelValuePair> weak(const std::string& label, const char* value) {
        return weak(label, DebugValue(std::string(value)));
    }
    static Ref<LabelValuePair> weak(const std::string& label, bool value) { return weak(label, DebugValue(value)); }
    static Ref<LabelValuePair> weak(const std::string& label, int32_t value) { return weak(label, DebugValue(value)); }
    static Ref<LabelValuePair> weak(const std::string& label, double value) { return weak(label, DebugValue(value)); }

    virtual LabelValuePair& create(const std::string& Label, DebugValue Value);
    virtual void put();
    void destroy() override;
};

} // namespace gx
