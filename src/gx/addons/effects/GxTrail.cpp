/*
 * Draws a fading trail behind a target sprite using a row of sprite copies. Each copy is less
 * opaque than the one before it. Every `delay` updates, update() records where the target was
 * drawn, and optionally its angle, scale, animation frame and facing. Each history list is kept
 * newest first. The copy at index i is then placed from record i, so members[0] is the newest and
 * most opaque copy. postConstruct() builds the copies. clearRecords() and destroy() hand the
 * pooled point records back to the pool.
 */
#include "gx/addons/effects/GxTrail.h"

#include "gx/animation/GxAnimationController.h"
#include "gx/util/GxDestroyUtil.h"

namespace gx {

GxTrail::GxTrail(const Ref<GxSprite>& Target, GraphicSource Image, int32_t Length, int32_t Delay, double Alpha,
                 double Diff)
    : Group(0), sprite(Target), delay(Delay), _image(std::move(Image)), _transp(Alpha), _difference(Diff),
      _ctorLength(Length) {
    // The origin is read once, here. Later, while rotations are on, every copy is turned around
    // this pivot.
    _spriteOrigin = GxPoint::get(Target && Target->origin ? Target->origin->x : 0,
                                 Target && Target->origin ? Target->origin->y : 0);
}

// The constructor only stores the length. The copies are built here, and set_solid(false) then
// reaches every one of them.
void GxTrail::postConstruct() {
    Group::postConstruct();
    increaseLength(_ctorLength);
    set_solid(false);
}

// Keeps fading from the alpha that the last copy left in _transp. With Alpha 0.4 and Diff 0.05 the
// copies get 0.4, 0.35, 0.3 and so on, and a later call continues from the next lower value.
void GxTrail::increaseLength(int32_t Amount) {
    if (Amount <= 0) return;
    _trailLength += Amount;
    for (int32_t i = 0; i < Amount; ++i) {
        auto copy = gx::make<GxSprite>(0, 0);
        // Without its own image, each copy mirrors the target's graphic.
        if (!hasImage()) {
            if (sprite) copy->loadGraphicFromSprite(*sprite);
        } else {
            copy->loadGraphic(_image);
        }
        // A copy stays hidden until update() has a record to place it on.
        copy->set_exists(false);
        add(copy);
        copy->set_alpha(_transp);
        _transp -= _difference;
        // New copies follow the solidity last given to set_solid().
        copy->set_solid(_solid);
        if (copy->alpha <= 0) copy->kill();
    }
}

// The histories hold at most _trailLength records. Once that count is reached, the oldest point at
// the back is taken for reuse, so no new point is allocated.
Ref<GxPoint> GxTrail::takeRecord(std::vector<Ref<GxPoint>>& history) {
    if (!history.empty() && history.size() >= static_cast<size_t>(_trailLength)) {
        Ref<GxPoint> p = history.back();
        history.pop_back();
        return p;
    }
    return GxPoint::get();
}

void GxTrail::update() {
    _counter += 1;
    // With delay 3, a record is taken on every third update.
    if (sprite && _counter >= delay && _trailLength >= 1) {
        _counter = 0;

        Ref<GxPoint> position = takeRecord(_recentPositions);
        // The offset is subtracted so that a copy lands where the target was drawn, not at its raw
        // position.
        double ox = sprite->offset ? sprite->offset->x : 0, oy = sprite->offset ? sprite->offset->y : 0;
        position->set(sprite->x - ox, sprite->y - oy);
        // Together with takeRecord this keeps the list newest first and no longer than
        // _trailLength.
        _recentPositions.insert(_recentPositions.begin(), position);

        if (rotationsEnabled) pushFront(_recentAngles, sprite->angle);
        if (scalesEnabled) {
            Ref<GxPoint> s = takeRecord(_recentScales);
            s->set(sprite->scale ? sprite->scale->x : 1, sprite->scale ? sprite->scale->y : 1);
            _recentScales.insert(_recentScales.begin(), s);
        }
        if (framesEnabled && !hasImage()) {
            pushFront(_recentFrames, sprite->animation ? sprite->animation->frameIndex : 0);
            pushFront(_recentFacings, sprite->facing);
        }

        // A copy exists only once there is a record for it. After a reset, the trail grows back
        // one copy per record.
        for (size_t i = 0; i < _recentPositions.size(); ++i) {
            if (i >= members.size() || !members[i]) break;
            Ref<GxSprite> copy = members[i];
            copy->set_x(_recentPositions[i]->x);
            copy->set_y(_recentPositions[i]->y);
            if (rotationsEnabled) {
                copy->set_angle(i < _recentAngles.size() ? _recentAngles[i] : 0);
                if (copy->origin) copy->origin->set(_spriteOrigin->x, _spriteOrigin->y);
            }
            // A copy without a scale record (scales switched on late) keeps its scale.
            if (scalesEnabled && i < _recentScales.size() && copy->scale)
                copy->scale->set(_recentScales[i]->x, _recentScales[i]->y);
            if (framesEnabled && !hasImage()) {
                // Frames and facings are copied only when the copies show the target's own
                // graphic.
                if (copy->animation) copy->animation->set_frameIndex(i < _recentFrames.size() ? _recentFrames[i] : 0);
                copy->set_facing(i < _recentFacings.size() ? _recentFacings[i] : 0);
            }
            copy->set_exists(true);
        }
    }
    Group::update();
}

void GxTrail::clearRecords() {
    // The records go back to the pool: nothing else holds them.
    for (auto& p : _recentPositions) GxDestroyUtil::put(p);
    for (auto& p : _recentScales) GxDestroyUtil::put(p);
    _recentPositions.clear();
    _recentAngles.clear();
    _recentScales.clear();
    _recentFrames.clear();
    _recentFacings.clear();
}

// Hides every copy and forgets the history, so the trail starts again from the target's next
// position.
void GxTrail::resetTrail() {
    clearRecords();
    for (auto& m : members)
        if (m) m->set_exists(false);
}

void GxTrail::changeGraphic(const GraphicSource& Image) {
    // Once an image is set, hasImage() holds, so later updates stop copying frames and facings.
    _image = Image;
    for (int32_t i = 0; i < _trailLength && static_cast<size_t>(i) < members.size(); ++i)
        if (members[static_cast<size_t>(i)]) members[static_cast<size_t>(i)]->loadGraphic(Image);
}

void GxTrail::changeValuesEnabled(bool Angle, bool X, bool Y, bool Scale) {
    rotationsEnabled = Angle;
    xEnabled = X;
    yEnabled = Y;
    scalesEnabled = Scale;
}

// _solid is stored so that copies added later by increaseLength() match.
bool GxTrail::set_solid(bool Value) {
    for (int32_t i = 0; i < _trailLength && static_cast<size_t>(i) < members.size(); ++i)
        if (members[static_cast<size_t>(i)]) members[static_cast<size_t>(i)]->set_solid(Value);
    _solid = Value;
    return Value;
}

// The records go back to the pool before the group destroys its members.
void GxTrail::destroy() {
    clearRecords();
    _spriteOrigin = GxDestroyUtil::put(_spriteOrigin);
    sprite = nullptr;
    _image = {};
    Group::destroy();
}

} // namespace gx
