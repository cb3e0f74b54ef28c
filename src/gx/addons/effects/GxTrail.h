#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxSprite.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/util/GxPoint.h"

namespace gx {

// A fading trail behind a target sprite: copies of its graphic, each less
// opaque than the one before, laid on where the target was drawn at its
// recent records. A record is taken every `delay` updates, newest first.
class GxTrail : public GxTypedGroup<GxSprite> {
    friend struct TestAccess;
public:
    using Group = GxTypedGroup<GxSprite>;

protected:
    GX_MADE_BY_MAKE;
    explicit GxTrail(const Ref<GxSprite>& Target, GraphicSource Image = {}, int32_t Length = 10, int32_t Delay = 3,
                     double Alpha = 0.4, double Diff = 0.05);

public:
    void postConstruct();

    Ref<GxSprite> sprite;
    int32_t delay = 3;
    bool xEnabled = true;
    bool yEnabled = true;
    bool rotationsEnabled = true;
    bool scalesEnabled = true;
    bool framesEnabled = true;

    bool solid() const { return _solid; }

    void destroy() override;
    void update() override;
    virtual void resetTrail();
    virtual void increaseLength(int32_t Amount);
    virtual void changeGraphic(const GraphicSource& Image);
    virtual void changeValuesEnabled(bool Angle, bool X = true, bool Y = true, bool Scale = true);
    virtual bool set_solid(bool Value);

private:
    int32_t _counter = 0;
    int32_t _trailLength = 0;
    GraphicSource _image;
    double _transp = 0.4;
    double _difference = 0.05;
    std::vector<Ref<GxPoint>> _recentPositions;
    std::vector<double> _recentAngles;
    std::vector<Ref<GxPoint>> _recentScales;
    std::vector<int32_t> _recentFrames;
    std::vector<int32_t> _recentFacings;
    Ref<GxPoint> _spriteOrigin;

    bool hasImage() const { return !std::holds_alternative<std::monostate>(_image); }
    // Takes the oldest record for reuse when the history is full, else a new pooled point.
    Ref<GxPoint> takeRecord(std::vector<Ref<GxPoint>>& history);
    // Empties the history, the pooled records back to the pool.
    void clearRecords();
    template <class V>
    void pushFront(std::vector<V>& history, const V& value) {
        history.insert(history.begin(), value);
        if (history.size() > static_cast<size_t>(_trailLength)) history.pop_back();
    }

    int32_t _ctorLength;
    bool _solid = false;
};

} // namespace gx
