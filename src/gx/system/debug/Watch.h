#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/system/debug/Window.h"
#include "gx/util/GxFields.h"

namespace gx {

// A debugger window listing values by name: fields of live objects, read
// through their field tables each refresh, and quick values set by hand.
// It holds its objects weakly: an object that is gone, or a field it no
// longer has, shows as missing instead of being read.
class Watch : public Window {
protected:
    GX_MADE_BY_MAKE;
    using Window::Window;

public:
    static constexpr const char* MISSING = "(gone)";

    // A field of an object under a display name (the field name when empty).
    virtual void add(const std::shared_ptr<GxFields>& object, const std::string& field,
                     const std::string& displayName = "");
    virtual void remove(const std::shared_ptr<GxFields>& object, const std::string& field);
    virtual void addQuick(const std::string& name, const Dynamic& value);
    virtual void removeQuick(const std::string& name);
    virtual void removeAll();
    void update() override;
    void updateSize() override;

    size_t entryCount() const { return _entries.size(); }
    // The text shown, one "name: value" line per entry.
    std::string contents() const;

protected:
    struct Entry {
        std::weak_ptr<GxFields> object;
        std::string field;
        std::string displayName;
        bool quick = false;
        Dynamic quickValue;
    };
    std::vector<Entry> _entries;
    std::shared_ptr<TextBitmap> _body;

private:
    static std::string valueText(const Dynamic& v);
};

} // namespace gx
