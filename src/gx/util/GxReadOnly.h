#pragma once

namespace gx {

// A field that anyone reads like a plain member but only its owner writes,
// so that the owner's setter can keep other state in step with it:
//
//   GxReadOnly<double, GxSprite> alpha;   // s->alpha reads, s->set_alpha(v) writes
template <class T, class Owner>
class GxReadOnly {
public:
    constexpr GxReadOnly(T value = T()) : _value(value) {}
    operator const T&() const { return _value; }
    const T& get() const { return _value; }

private:
    friend Owner;
    GxReadOnly& operator=(const T& value) {
        _value = value;
        return *this;
    }
    T _value;
};

} // namespace gx
