#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace gx {

// A listener of a signal. Identity: copies of one listener value are the same
// listener, and two listeners bound to the same method of the same object are
// the same listener however often they are made (GxSignalListener::bind).
template <class... Args>
class GxSignalListener {
public:
    GxSignalListener() = default;
    GxSignalListener(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, GxSignalListener>>>
    GxSignalListener(F fn) : _fn(std::move(fn)), _token(std::make_shared<char>(0)) {}

    // A method of an object. The object is held weakly: a listener whose
    // object is gone does nothing.
    template <class O, class M>
    static GxSignalListener bind(const std::shared_ptr<O>& object, M method) {
        GxSignalListener l;
        std::weak_ptr<O> weak = object;
        l._fn = [weak, method](Args... args) {
            if (auto o = weak.lock()) ((*o).*method)(args...);
        };
        l._target = object.get();
        l._method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return l;
    }

    // A method of an object that outlives the signal.
    template <class O, class M>
    static GxSignalListener bind(O* object, M method) {
        GxSignalListener l;
        l._fn = [object, method](Args... args) { (object->*method)(args...); };
        l._target = object;
        l._method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return l;
    }

    bool sameAs(const GxSignalListener& other) const {
        if (!_fn || !other._fn) return false;
        if (_target || other._target) return _target == other._target && _method == other._method;
        return _token && _token == other._token;
    }

    explicit operator bool() const { return bool(_fn); }
    void operator()(Args... args) const { _fn(args...); }

private:
    std::function<void(Args...)> _fn;
    const void* _target = nullptr;
    std::string _method;
    std::shared_ptr<char> _token;
};

} // namespace gx
