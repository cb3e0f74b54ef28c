#pragma once
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxInput.h"
#include "gx/util/GxClass.h"

namespace gx {

// The input devices in registration order (keyboard, mouse, touch, gamepads),
// which is the order of every per-device call. One device per class name.
class InputFrontEnd {
public:
    std::vector<Ref<IGxInput>> list;

    // Answers the given input, registered or not.
    template <class T>
    Ref<T> add(const Ref<T>& input) {
        if (!input || holdsSameClass(list, *input)) return input;
        list.push_back(input);
        return input;
    }

    // Puts the new input in the old one's place; null when the old one is not
    // registered. The old input is not destroyed here.
    template <class T>
    Ref<T> replace(const Ref<IGxInput>& oldInput, const Ref<T>& newInput) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == oldInput && oldInput) {
                list[i] = newInput;
                return newInput;
            }
        }
        return nullptr;
    }

    void reset() { each([](IGxInput& i) { i.reset(); }); }
    void update() { each([](IGxInput& i) { i.update(); }); }
    void onFocus() { each([](IGxInput& i) { i.onFocus(); }); }
    void onFocusLost() { each([](IGxInput& i) { i.onFocusLost(); }); }
    // The inputs stay in the list.
    void destroy() { each([](IGxInput& i) { i.destroy(); }); }

private:
    template <class F>
    void each(F&& fn) {
        for (size_t i = 0; i < list.size(); ++i) {
            Ref<IGxInput> input = list[i];
            if (input) fn(*input);
        }
    }
};

} // namespace gx
