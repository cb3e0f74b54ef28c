/*
 * Tweens named numeric fields of a GxFields object. tween stores the object and the values object,
 * then starts. The first update past the delay captures each field's start value and range through
 * initializeVars. Every update from then on writes start plus range times progress back through
 * setField.
 */
#include "gx/tweens/misc/VarTween.h"

#include <cmath>

#include "gx/GxError.h"
#include "gx/util/GxFields.h"

namespace gx {

Ref<VarTween> VarTween::tween(const Ref<GxFields>& object, const Dynamic& properties, double d) {
    _object = object;
    _properties = properties;
    duration = d;
    start();
    return std::static_pointer_cast<VarTween>(shared_from_this());
}

void VarTween::initializeVars() {
    if (!_properties.isObject())
        throw Error("Unsupported properties container - use an object containing key/value pairs.");
    try {
        for (const std::string& name : _properties.keys()) {
            Dynamic value = _object ? _object->getField(name) : Dynamic();
            if (value.isNull())
                throw Error("The Object does not have the property \"" + name + "\", or it is not accessible.");
            // Only a number value counts; anything else turns into NaN and is refused.
            double start = value.isNumber() ? value.asNumber() : NAN;
            if (std::isnan(start)) throw Error("The property \"" + name + "\" is not numeric.");
            double end = _properties.get(name).toNumber(NAN);
            _vars.push_back(name);
            _startValues.push_back(start);
            _range.push_back(end - start);
        }
    } catch (...) {
        // Never run on a half capture: the next move captures again from scratch.
        _vars.clear();
        _startValues.clear();
        _range.clear();
        throw;
    }
}

void VarTween::update() {
    double delay = executions > 0 ? loopDelay : startDelay;
    // While the delay runs nothing is captured, so start values are read at the first move, not
    // when tween was called.
    if (delay > _secondsSinceStart) {
        GxTween::update();
        return;
    }
    if (_vars.empty()) initializeVars();
    GxTween::update();
    if (!_object) return;
    // Keep the target alive if a setter's side effects drop other references.
    Ref<GxFields> target = _object;
    // Fields are written from the last key back to the first.
    for (size_t i = _vars.size(); i-- > 0;) {
        target->setField(_vars[i], Dynamic(_startValues[i] + _range[i] * scale));
    }
}

void VarTween::destroy() {
    GxTween::destroy();
    _object = nullptr;
    _properties = Dynamic();
}

} // namespace gx
