#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/common/ui/FlatButton.h"
#include "gx/GxDynamic.h"
#include "gx/group/GxGroup.h"

namespace game {

// The choice buttons at a branch point: one wide button per choice, stacked
// and centred on y 180. A click remembers the choice's id, takes the buttons
// away and tells the interpreter. The interpreter shows and hides the list
// through its visibility; the list never changes it.
class LinkList final : public gx::GxGroup {
public:
    struct Link {
        std::string id;
        std::string label;
        bool operator==(const Link&) const = default;
    };
    // Called with the id of the choice clicked.
    using OnSelectLink = std::function<void(const std::string& id)>;

    static constexpr int kHeight = 30;
    static constexpr int kWidth = 600;
    static constexpr int kMargin = 7;
    static constexpr int kCenterV = 180;

protected:
    GX_MADE_BY_MAKE;
    explicit LinkList(OnSelectLink onSelectLink);

public:
    // Replaces the buttons shown with one button per choice.
    virtual void setLinks(const std::vector<Link>& links);
    virtual void onClick(const std::string& id);
    // The id last clicked; empty before the first click.
    const std::string& getLast() const { return _lastId; }
    // The list last shown (a click does not clear it); none before the first.
    const std::optional<std::vector<Link>>& getLastLink() const { return _lastLinks; }
    // The sub-record "linkList" of a story save slot.
    virtual void save(gx::Dynamic& data);
    virtual void restore(const gx::Dynamic& data);

    const std::vector<gx::Ref<FlatButton>>& buttons() const { return _buttons; }

    // The choices of a "link" command's argument text: id, caption, id,
    // caption, ...; an odd last element is ignored.
    static std::vector<Link> parseLinks(const std::string& text);

    void update() override;
    void destroy() override;

private:
    std::string _lastId;
    std::optional<std::vector<Link>> _lastLinks;
    OnSelectLink _onSelectLink;
    std::vector<gx::Ref<FlatButton>> _buttons;
    // Buttons taken away, released at the next step: a button must not be
    // released inside its own click.
    std::vector<gx::Ref<FlatButton>> _retired;

    void takeButtonsAway();
};

} // namespace game
