#pragma once
#include <string>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/tweens/GxTween.h"

namespace gx {

class GxFields;

// Tweens named numeric fields of any object that exposes its fields by name,
// from the values they hold at the first move to those of a values object.
// Writes go through the fields' setters.
class VarTween : public GxTween {
protected:
    GX_MADE_BY_MAKE;
    explicit VarTween(const TweenOptions* options = nullptr) : GxTween(options) {}

public:
    Ref<VarTween> tween(const Ref<GxFields>& object, const Dynamic& properties, double duration);
    virtual void initializeVars();
    void update() override;
    void destroy() override;

    const std::vector<std::string>& vars() const { return _vars; }

protected:
    Ref<GxFields> _object;
    Dynamic _properties;
    std::vector<std::string> _vars;
    std::vector<double> _startValues;
    std::vector<double> _range;
};

template <class T>
Ref<VarTween> GxTween::tween(const Ref<T>& object, const Dynamic& values, double duration,
                             const TweenOptions& options) {
    auto t = make<VarTween>(&options);
    t->tween(object, values, duration);
    addToManager(t);
    return t;
}

} // namespace gx
