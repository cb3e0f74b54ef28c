#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace gx {

// A reference keeps an object alive; destroy() only changes its state.
template <class T> using Ref = std::shared_ptr<T>;
template <class T> using WeakRef = std::weak_ptr<T>;

namespace detail {
template <class T, class = void> struct HasPostConstruct : std::false_type {};
template <class T>
struct HasPostConstruct<T, std::void_t<decltype(std::declval<T&>().postConstruct())>> : std::true_type {};
} // namespace detail

// Two-phase construction: the C++ constructor cannot reach a subclass's
// overrides, so work that must (virtual setters, initVars) goes into
// postConstruct(), which runs once the whole object exists.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    Ref<T> obj = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (detail::HasPostConstruct<T>::value) obj->postConstruct();
    return obj;
}

template <class T, class U>
Ref<T> cast(const Ref<U>& r) { return std::dynamic_pointer_cast<T>(r); }

} // namespace gx
