#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include "gx/GxRef.h"

namespace gx {

// The full name of a C++ type in dotted form ("gx.GxState").
std::string className(const std::type_info& type);
// The part of the full name after the last dot ("GxState").
std::string shortClassName(const std::type_info& type);

// Whether a list of references holds an object whose class has the same
// short name as `item`'s (the front ends keep one of each).
template <class List, class T>
bool holdsSameClass(const List& list, const T& item) {
    const std::string name = shortClassName(typeid(item));
    for (const auto& p : list) {
        if (!p) continue;
        const auto& other = *p;
        if (shortClassName(typeid(other)) == name) return true;
    }
    return false;
}

// A class reference: tests whether an object is an instance of the class (or
// of a subclass), gives the class's full name and makes a new instance with
// the constructor arguments bound when the reference was made.
template <class Base>
class GxClass {
public:
    GxClass() = default;

    // A reference to a subclass is a reference over its base too.
    template <class D, class = std::enable_if_t<std::is_base_of_v<Base, D> && !std::is_same_v<Base, D>>>
    GxClass(const GxClass<D>& other) : _name(other._name), _type(other._type) {
        if (other._isInstance)
            _isInstance = [inst = other._isInstance](const Base* b) {
                auto d = dynamic_cast<const D*>(b);
                return d && inst(d);
            };
        if (other._create) _create = [create = other._create]() -> Ref<Base> { return create(); };
    }

    const std::string& name() const { return _name; }
    const std::type_info& type() const { return *_type; }
    bool isInstance(const Base* object) const { return object && _isInstance && _isInstance(object); }
    // The object's own class has exactly this class's full name (a subclass does not).
    bool isExactly(const Base* object) const { return object && className(typeid(*object)) == _name; }
    Ref<Base> create() const { return _create ? _create() : nullptr; }
    explicit operator bool() const { return bool(_isInstance); }

    template <class>
    friend class GxClass;
    template <class C, class... Args>
    friend GxClass<C> classOf(Args... args);

private:
    std::string _name;
    const std::type_info* _type = &typeid(void);
    std::function<bool(const Base*)> _isInstance;
    std::function<Ref<Base>()> _create;
};

// The class reference of C, whose instances are made as make<C>(args...).
template <class C, class... Args>
GxClass<C> classOf(Args... args) {
    GxClass<C> c;
    c._name = className(typeid(C));
    c._type = &typeid(C);
    c._isInstance = [](const C* o) { return o != nullptr; };
    if constexpr (!std::is_abstract_v<C>) c._create = [args...]() -> Ref<C> { return make<C>(args...); };
    return c;
}

} // namespace gx
