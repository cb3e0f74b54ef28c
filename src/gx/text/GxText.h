/*
 * Declares the text sprite's interface. It holds a platform text field, a default format and an
 * adjusted format, a list of ranged GxTextFormat entries, an optional filter list, and a border
 * made of one of four style codes plus a colour, a size and a quality. Text, font, size, alignment
 * and similar properties go through paired get_ and set_ virtual methods, so a subclass can
 * override any one of them. The constructor is protected, and the property table comes from one
 * static function.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxSprite.h"
#include "gx/util/GxPropertyTable.h"
#include "gx/text/GxTextFormat.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace gx {

// The engine's text sprite: a sprite that owns a platform text field and
// renders it into its own bitmap. A change only marks the sprite dirty; the
// one redraw happens when the sprite is next drawn.
class GxText : public GxSprite {
public:
    // These are the values for borderStyle, set_borderStyle and setBorderStyle. BORDER_NONE is the
    // starting value of borderStyle and the default of setFormat's BorderStyle.
    static constexpr int BORDER_NONE = 0;
    static constexpr int BORDER_SHADOW = 1;
    static constexpr int BORDER_OUTLINE = 2;
    static constexpr int BORDER_OUTLINE_FAST = 3;

protected:
    GX_MADE_BY_MAKE;
    // Text is optional, so a call with no text can be told apart from a call with an empty string.
    GxText(double X = 0, double Y = 0, double Width = 0, std::optional<std::string> Text = std::nullopt,
           int Size = 8, bool EmbeddedFont = true);

public:
    void postConstruct();

    static const GxPropertyTable& staticTable();
    // Every GxText returns the same table from staticTable(), so property lookup is fixed per
    // class, not per object.
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

    int borderStyle = BORDER_NONE;
    uint32_t borderColor = 0;
    double borderSize = 1;
    double borderQuality = 1;
    Ref<GxPoint> shadowOffset;

    // Overrides of the sprite.
    void destroy() override;
    void updateColorTransform() override;
    void calcFrame(bool RunOnCpp = false) override;
    void updateFrameData() override;
    uint32_t set_color(uint32_t Color) override;
    Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value) override;

    // Start and End default to -1, which is also the value a GxTextFormat keeps for a range bound
    // that was not given.
    virtual void addFormat(const Ref<GxTextFormat>& Format, int Start = -1, int End = -1);
    virtual void removeFormat(const Ref<GxTextFormat>& Format);
    virtual void clearFormats();
    // Returns a GxText pointer rather than void, so calls can be chained.
    virtual GxText* setFormat(std::optional<std::string> Font = std::nullopt, double Size = 8,
                              uint32_t Color = 0xFFFFFF, std::optional<std::string> Alignment = std::nullopt,
                              int BorderStyle = BORDER_NONE, uint32_t BorderColor = 0, bool Embedded = true);
    virtual void setBorderStyle(int Style, uint32_t Color = 0, double Size = 1, double Quality = 1);
    virtual void addFilter(const std::shared_ptr<platform::BitmapFilter>& Filter, int WidthInc = 0, int HeightInc = 0);
    virtual void removeFilter(const std::shared_ptr<platform::BitmapFilter>& Filter);
    virtual void clearFilters();
    virtual void applyFormats(platform::TextFormat& FormatAdjusted, bool UseBorderColor = false);
    virtual double set_fieldWidth(double Width);
    virtual double get_fieldWidth() const;
    virtual bool set_autoSize(bool AutoSize);
    virtual bool get_autoSize() const;
    virtual std::string get_text() const;
    virtual std::string set_text(const std::string& Text);
    virtual double get_size() const;
    virtual double set_size(double Size);
    virtual std::string get_font() const;
    virtual std::string set_font(const std::string& Font);
    virtual bool get_embedded() const;
    virtual std::string get_systemFont() const;
    virtual std::string set_systemFont(const std::string& Font);
    virtual bool get_bold() const;
    virtual bool set_bold(bool Value);
    virtual bool get_italic() const;
    virtual bool set_italic(bool Value);
    virtual bool get_wordWrap() const;
    virtual bool set_wordWrap(bool Value);
    virtual std::string get_alignment() const;
    virtual std::string set_alignment(const std::string& Alignment);
    virtual int set_borderStyle(int Style);
    virtual uint32_t set_borderColor(uint32_t Color);
    virtual double set_borderSize(double Value);
    virtual double set_borderQuality(double Value);
    // The field is handed out by reference-counted pointer, so callers share the sprite's field
    // rather than getting their own.
    virtual Ref<platform::TextField> get_textField() const { return _textField; }
    virtual void regenGraphics();
    virtual Ref<platform::TextFormat> dtfCopy() const;
    virtual std::string convertTextAlignmentFromString(const std::optional<std::string>& Str) const;
    virtual void updateFormat(const platform::TextFormat& Format);

    // Read-only access to the ranged formats in the order they are held.
    const std::vector<Ref<GxTextFormat>>& formats() const { return _formats; }
    int widthInc() const { return _widthInc; }
    int heightInc() const { return _heightInc; }
    // How many times the field was drawn into the bitmap (text and border copies).
    int64_t fieldDraws() const { return _fieldDraws; }

protected:
    Ref<platform::TextField> _textField;
    Ref<platform::TextFormat> _defaultFormat;
    Ref<platform::TextFormat> _formatAdjusted;
    std::vector<Ref<GxTextFormat>> _formats;
    // The list is optional, so "no filter list" is a different state from an empty list.
    std::optional<std::vector<std::shared_ptr<platform::BitmapFilter>>> _filters;
    int _widthInc = 0;
    int _heightInc = 0;

private:
    // These helpers are private and non-virtual, so subclasses cannot override them.
    void reapplyDefault();
    void drawField();
    double _ctorWidth;
    std::string _ctorText;
    int _ctorSize;
    bool _ctorEmbedded;
    // This counter backs fieldDraws() and starts at zero.
    int64_t _fieldDraws = 0;
};

} // namespace gx
