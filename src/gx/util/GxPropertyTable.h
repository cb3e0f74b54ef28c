#pragma once
#include "gx/GxDynamic.h"
#include "gx/GxError.h"
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gx {

class GxFields;

// The fields (and operations) of one class that can be reached by name at
// run time: name -> getter, setter, call. A class's table extends its base
// class's table, so a subclass inherits every entry and may replace one.
// Build each table once (a function-local static) and answer it from
// GxFields::fieldTable().
//
//   const GxPropertyTable& MySprite::fieldTable() const {
//       static const GxPropertyTable table = GxPropertyTable(&GxSprite::staticTable())
//           .member(&MySprite::health, "health")
//           .property<MySprite>("alpha", &MySprite::get_alpha, &MySprite::set_alpha);
//       return table;
//   }
class GxPropertyTable {
public:
    using Getter = std::function<Dynamic(GxFields&)>;
    using Setter = std::function<void(GxFields&, const Dynamic&)>;
    using Caller = std::function<Dynamic(GxFields&, const std::vector<Dynamic>&)>;

    struct Entry {
        Getter get;
        Setter set;
        Caller call;
    };

    explicit GxPropertyTable(const GxPropertyTable* base = nullptr) : _base(base) {}
    // The table this one extends, or none.
    const GxPropertyTable* base() const { return _base; }

    // Adds or replaces an entry; any of the three may be empty.
    GxPropertyTable& add(const std::string& name, Getter get, Setter set, Caller call = nullptr);

    // A plain data member of class T, read and written directly. Numbers are
    // converted as the member's type needs (integers truncate towards zero
    // and wrap to 32 bits).
    template <class T, class V>
    GxPropertyTable& member(V T::*ptr, const std::string& name) {
        return add(
            name, [ptr](GxFields& o) { return toDynamic(static_cast<T&>(o).*ptr); },
            [ptr, name](GxFields& o, const Dynamic& v) { static_cast<T&>(o).*ptr = fromDynamic<V>(v, name); });
    }

    // A field with a getter and (optionally) a setter of class T; writes by
    // name go through the setter.
    template <class T, class V, class R = void>
    GxPropertyTable& property(const std::string& name, V (T::*getter)() const, R (T::*setter)(V) = nullptr) {
        Setter set;
        if (setter)
            set = [setter, name](GxFields& o, const Dynamic& v) {
                (static_cast<T&>(o).*setter)(fromDynamic<std::decay_t<V>>(v, name));
            };
        return add(name, [getter](GxFields& o) { return toDynamic((static_cast<T&>(o).*getter)()); }, set);
    }

    // A field of class C read and written through callables taking the
    // object (the setter may be nullptr for a read-only field).
    template <class C, class G, class S>
    GxPropertyTable& accessor(const std::string& name, G get, S set) {
        using V = std::decay_t<decltype(get(std::declval<C&>()))>;
        Setter setter;
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            setter = [set, name](GxFields& o, const Dynamic& v) { set(static_cast<C&>(o), fromDynamic<V>(v, name)); };
        return add(name, [get](GxFields& o) { return toDynamic(get(static_cast<C&>(o))); }, setter);
    }

    // An operation of class T callable by name with an argument list.
    template <class T>
    GxPropertyTable& method(const std::string& name, std::function<Dynamic(T&, const std::vector<Dynamic>&)> fn) {
        return add(name, nullptr, nullptr,
                   [fn](GxFields& o, const std::vector<Dynamic>& args) { return fn(static_cast<T&>(o), args); });
    }

    // The entry for a name, here or in a base table; null when none.
    const Entry* find(const std::string& name) const;
    // Every name, base tables first, each once.
    std::vector<std::string> names() const;

    // Conversions between field types and dynamic values.
    static Dynamic toDynamic(double v) { return Dynamic(v); }
    static Dynamic toDynamic(float v) { return Dynamic(static_cast<double>(v)); }
    static Dynamic toDynamic(std::int32_t v) { return Dynamic(static_cast<int>(v)); }
    static Dynamic toDynamic(std::uint32_t v) { return Dynamic(static_cast<int>(v)); }
    static Dynamic toDynamic(bool v) { return Dynamic(v); }
    static Dynamic toDynamic(const std::string& v) { return Dynamic(v); }
    static Dynamic toDynamic(const Dynamic& v) { return v; }

    // Throws gx::Error "Invalid value for field <name>: <kind>" when the
    // value cannot become the field's type.
    template <class V>
    static V fromDynamic(const Dynamic& v, const std::string& name);

private:
    const GxPropertyTable* _base;
    std::unordered_map<std::string, Entry> _entries;
    std::vector<std::string> _order;
};

namespace detail {
[[noreturn]] void invalidFieldValue(const std::string& name, const Dynamic& v);
std::int32_t dynamicToInt32(const Dynamic& v, const std::string& name);
} // namespace detail

template <class V>
V GxPropertyTable::fromDynamic(const Dynamic& v, const std::string& name) {
    if constexpr (std::is_same_v<V, Dynamic>) {
        return v;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!v.isBool()) detail::invalidFieldValue(name, v);
        return v.asBool();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!v.isString()) detail::invalidFieldValue(name, v);
        return v.asString();
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!v.isNumber()) detail::invalidFieldValue(name, v);
        return static_cast<V>(v.asNumber());
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(detail::dynamicToInt32(v, name));
    } else {
        static_assert(sizeof(V) == 0, "no conversion from a dynamic value to this field type");
    }
}

} // namespace gx
