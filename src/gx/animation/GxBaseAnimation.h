#pragma once
#include <cstdint>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxAnimationController;

// An animation owned by a sprite's animation controller; when its frame
// index changes while it is the controller's current one, the sprite shows it.
class GxBaseAnimation : public IGxDestroyable {
public:
    GxBaseAnimation(GxAnimationController* Parent, std::string Name) : parent(Parent), name(std::move(Name)) {}
    ~GxBaseAnimation() override = default;

    GxAnimationController* parent;
    std::string name;
    int32_t curIndex = 0;

    virtual int32_t set_curIndex(int32_t Value);
    void destroy() override {
        parent = nullptr;
        name.clear();
    }
    virtual void update() {}
    virtual Ref<GxBaseAnimation> clone(GxAnimationController* Parent) { return nullptr; }
};

} // namespace gx
