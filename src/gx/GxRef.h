#pragma once
#include <cstddef>
#include <memory>
#include <new>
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

// The allocator make() builds through: a friend of every class with
// postConstruct() (GX_MADE_BY_MAKE), so it alone may call their protected
// constructors, while the object keeps make_shared's single allocation.
template <class T> struct MakeAllocator {
    using value_type = T;
    MakeAllocator() = default;
    template <class U> MakeAllocator(const MakeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const MakeAllocator<U>&) const noexcept { return true; }
};
} // namespace detail

// Declared, next to the protected constructors, in each class with postConstruct().
#define GX_MADE_BY_MAKE template <class> friend struct ::gx::detail::MakeAllocator

// Two-phase construction: the C++ constructor cannot reach a subclass's
// overrides, so work that must (virtual setters, initVars) goes into
// postConstruct(), which runs once the whole object exists. Classes with
// postConstruct() keep their constructors protected (with GX_MADE_BY_MAKE),
// so make() is the only way to build one and the second phase cannot be skipped.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    static_assert(!detail::HasPostConstruct<T>::value || !std::is_constructible_v<T, Args&&...>,
                  "a class with postConstruct() must have protected constructors and GX_MADE_BY_MAKE");
    Ref<T> obj = std::allocate_shared<T>(detail::MakeAllocator<T>(), std::forward<Args>(args)...);
    if constexpr (detail::HasPostConstruct<T>::value) obj->postConstruct();
    return obj;
}

template <class T, class U>
Ref<T> cast(const Ref<U>& r) { return std::dynamic_pointer_cast<T>(r); }

namespace detail {
// The object's own weak reference, whichever base holds it; locked and cast
// back to T by the callbacks below.
template <class T> auto weakOf(T* self) { return self->weak_from_this(); }
template <class T> WeakRef<T> weakOf(const Ref<T>& obj) { return obj; }
template <class T> WeakRef<T> weakOf(const WeakRef<T>& obj) { return obj; }

template <class S> struct WeakTarget;
template <class T> struct WeakTarget<T*> { using type = T; };
template <class T> struct WeakTarget<Ref<T>> { using type = T; };
template <class T> struct WeakTarget<WeakRef<T>> { using type = T; };

template <class T, class W> Ref<T> lockAs(const W& weak) {
    if constexpr (std::is_same_v<W, WeakRef<T>>) return weak.lock();
    else return std::static_pointer_cast<T>(weak.lock());
}
} // namespace detail

// A callback that holds its object weakly (`this`, a Ref or a WeakRef) and, while the
// object lives, calls fn(objectRef, callbackArgs...); once the object is gone
// it does nothing and answers a default value (false, 0, null). fn runs on a
// copy, so the callback may be released while it runs (a timer or a tween
// that drops its own callback), and the object is held until fn returns.
template <class Self, class F> auto weakBind(Self&& self, F fn) {
    using Object = typename detail::WeakTarget<std::remove_cvref_t<Self>>::type;
    return [weak = detail::weakOf(self), fn = std::move(fn)](auto&&... args) {
        using R = decltype(fn(std::declval<const Ref<Object>&>(), std::forward<decltype(args)>(args)...));
        Ref<Object> me = detail::lockAs<Object>(weak);
        if (!me) return R();
        F call = fn;
        return call(me, std::forward<decltype(args)>(args)...);
    };
}

// A callback that calls the object's method while the object lives (with the
// callback's arguments, when the method takes them) and does nothing once it
// is gone: weakCallback(this, &Window::close).
template <class Self, class R, class C, class... A> auto weakCallback(Self&& self, R (C::*method)(A...)) {
    return weakBind(std::forward<Self>(self),
                    [method](const auto& me, auto&&... args) -> R {
                        if constexpr (sizeof...(A) == 0) return ((*me).*method)();
                        else return ((*me).*method)(std::forward<decltype(args)>(args)...);
                    });
}

} // namespace gx
