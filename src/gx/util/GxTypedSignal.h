#pragma once
#include <memory>
#include <vector>

#include "gx/GxError.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxSignalHandler.h"

namespace gx {

template <class F>
class GxTypedSignal;

// A signal keeps its handlers in registration order and calls every listener
// with the same arguments on dispatch. Once-only handlers are removed after
// their call. Errors raised by a listener are not caught.
template <class... Args>
class GxTypedSignal<void(Args...)> : public IGxDestroyable {
public:
    using Listener = GxSignalListener<Args...>;
    using Handler = GxSignalHandler<Args...>;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    GxTypedSignal() : _handlers(std::make_shared<HandlerList>()) {}

    void add(const Listener& listener) {
        if (listener) registerListener(listener, false);
    }
    void addOnce(const Listener& listener) {
        if (listener) registerListener(listener, true);
    }

    void remove(const Listener& listener) {
        if (!listener || !_handlers) return;
        for (size_t i = 0; i < _handlers->size(); ++i) {
            if ((*_handlers)[i]->listener.sameAs(listener)) {
                auto h = (*_handlers)[i];
                _handlers->erase(_handlers->begin() + static_cast<long>(i));
                h->destroy();
                return;
            }
        }
    }

    bool has(const Listener& listener) const { return listener && getHandler(listener) != nullptr; }

    // Destroys the handlers from the last registered to the first.
    void removeAll() {
        if (!_handlers) return;
        while (!_handlers->empty()) {
            auto h = _handlers->back();
            _handlers->pop_back();
            h->destroy();
        }
    }

    void destroy() override {
        removeAll();
        _handlers = nullptr;
    }

    // Walks the list held when the dispatch began, by position, re-reading its
    // length: a handler added meanwhile is called in the same dispatch.
    void dispatch(Args... args) {
        std::shared_ptr<HandlerList> list = _handlers;
        if (!list) return;
        size_t i = 0;
        while (i < list->size()) {
            std::shared_ptr<Handler> h = (*list)[i];
            Listener l = h->listener;  // the call may remove the handler
            if (l) l(args...);
            if (h->dispatchOnce) {
                remove(l);
                // The handler may be gone from the list already; never stall on it.
                if (i < list->size() && (*list)[i] == h) ++i;
            } else {
                ++i;
            }
        }
    }

    size_t numHandlers() const { return _handlers ? _handlers->size() : 0; }

    std::shared_ptr<Handler> registerListener(const Listener& listener, bool dispatchOnce) {
        if (!_handlers) return nullptr;
        auto existing = getHandler(listener);
        if (!existing) {
            auto h = std::make_shared<Handler>(listener, dispatchOnce);
            _handlers->push_back(h);
            return h;
        }
        if (existing->dispatchOnce != dispatchOnce)
            throw Error("You cannot addOnce() then add() the same listener without removing the relationship first.");
        return existing;
    }

    std::shared_ptr<Handler> getHandler(const Listener& listener) const {
        if (!_handlers) return nullptr;
        for (const auto& h : *_handlers) {
            if (h->listener.sameAs(listener)) return h;
        }
        return nullptr;
    }

private:
    std::shared_ptr<HandlerList> _handlers;
};

using GxSignal0 = GxTypedSignal<void()>;
template <class A>
using GxSignal1 = GxTypedSignal<void(A)>;
template <class A, class B>
using GxSignal2 = GxTypedSignal<void(A, B)>;
template <class A, class B, class C>
using GxSignal3 = GxTypedSignal<void(A, B, C)>;
template <class A, class B, class C, class D>
using GxSignal4 = GxTypedSignal<void(A, B, C, D)>;

} // namespace gx
