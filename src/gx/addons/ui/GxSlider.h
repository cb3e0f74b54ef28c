#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gx/group/GxTypedSpriteGroup.h"
#include "gx/text/GxText.h"

namespace gx {

class GxFields;
class GxRect;

// A horizontal slider bound to a numeric field of another object (or to a
// static field) by name: while the mouse is held over the track the handle
// follows it and the field is written; every update reads the field back,
// places the handle at its value and shows the value.
class GxSlider : public GxSpriteGroup {
protected:
    GX_MADE_BY_MAKE;
    GxSlider(Ref<GxFields> Object, std::string VarString, double X = 0, double Y = 0, double MinValue = 0,
             double MaxValue = 10, int Width = 100, int Height = 15, int Thickness = 3, uint32_t Color = 0xFF000000,
             uint32_t HandleColor = 0xFF828282);

public:
    void postConstruct();

    Ref<GxSprite> body;
    Ref<GxSprite> handle;
    Ref<GxText> minLabel;
    Ref<GxText> maxLabel;
    Ref<GxText> nameLabel;
    Ref<GxText> valueLabel;
    double value = 0;
    double minValue = 0;
    double maxValue = 0;
    int decimals = 0;
    std::optional<std::string> clickSound;
    std::optional<std::string> hoverSound;
    double hoverAlpha = 0.5;
    std::function<void(double)> callback;
    bool setVariable = true;
    std::optional<std::string> varString;

    void destroy() override;
    void update() override;

    virtual void createSlider();
    virtual void updateValue();
    virtual void setTexts(std::optional<std::string> Name, bool ShowValue = true,
                          std::optional<std::string> MinText = std::nullopt,
                          std::optional<std::string> MaxText = std::nullopt, int Size = 8);
    virtual double get_expectedPos();
    virtual double get_relativePos();
    virtual std::string set_varString(const std::string& Name);

    Ref<GxRect> bounds() const { return _bounds; }

protected:
    Ref<GxRect> _bounds;
    int _width = 0;
    int _height = 0;
    int _thickness = 0;
    uint32_t _color = 0;
    uint32_t _handleColor = 0;
    Ref<GxFields> _object;
    double _lastPos = 0;
    bool _justClicked = false;
    bool _justHovered = false;
    bool _wrote = false;

private:
    std::string _ctorVar;
    double _ctorX, _ctorY;
};

} // namespace gx
