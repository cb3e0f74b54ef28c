#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"
#include "gx/tweens/GxTween.h"

namespace game {

// What an animation does to a character (built by Animations): the resting
// values it sets at once, the tween's absolute targets, its duration (one leg
// for ping-pong tweens) and its options.
struct TweenDescription {
    struct Completely {
        std::optional<double> x, y, scale;
    };
    Completely completely;
    gx::Dynamic values;
    double duration = 0;
    gx::TweenOptions options;
};

// The character pictures of the story screen, one per script id: shown with a
// 0.16-second fade-in (cross-fading from the id's previous picture), taken off
// with a 0.16-second fade-out, and moved by named animations. Each character
// has resting values (x, y, scale) that cancel, save and restore work from.
//
// Pictures that are replaced or taken off are removed from their group and
// then destroyed, once, by this group: nothing else owns them.
class Characters final : public gx::GxGroup {
public:
    static constexpr double kFadeTime = 0.16;

    struct Record {
        std::string source;
        gx::Ref<gx::GxSprite> sprite;
        gx::Ref<gx::GxSprite> oldSprite;
        double x = 0, y = 0, scale = 1;
        gx::Ref<gx::GxTween> fadeIn;
        gx::Ref<gx::GxTween> tween;
        std::optional<TweenDescription> tweenValue;
    };

protected:
    GX_MADE_BY_MAKE;
    Characters();

public:
    void postConstruct();
    // Stops every fade and animation and drops the records with the pictures.
    void destroy() override;

    // Shows the pack picture `source` for the id. Missing x, y and scale keep
    // the previous picture's (for a new id: 0, 0 and 1).
    virtual void setImage(const std::string& id, const std::string& source, std::optional<double> x = std::nullopt,
                          std::optional<double> y = std::nullopt, std::optional<double> scale = std::nullopt);
    // One character to its resting state, or all of them without an id.
    virtual void cancel(const std::optional<std::string>& id = std::nullopt);
    // False while any character's animation tween runs.
    virtual bool isFinished() const;
    // Takes one character off, or all of them without an id.
    virtual void exitChara(const std::optional<std::string>& id = std::nullopt);
    virtual void setAnimation(const std::string& id, const TweenDescription::Completely& completely,
                              const gx::Dynamic& values, double duration, const gx::TweenOptions& options);
    void setAnimation(const std::string& id, const TweenDescription& description) {
        setAnimation(id, description.completely, description.values, description.duration, description.options);
    }
    virtual void onCompleteFadeIn(const gx::Ref<gx::GxTween>& tween, const std::string& id);
    // The sub-record "character" of a story save slot, in the order the
    // characters were first shown.
    virtual void save(gx::Dynamic& data);
    virtual void restore(const gx::Dynamic& data);

    // The record of an id, or null.
    const Record* find(const std::string& id) const;
    std::vector<std::string> ids() const;
    const gx::Ref<gx::GxGroup>& soko() const { return _soko; }

private:
    gx::Ref<gx::GxGroup> _soko;
    // In the order first shown; a replaced id keeps its place.
    std::vector<std::pair<std::string, Record>> _characters;

    Record* findRecord(const std::string& id);
    void exitOne(Record& record, const std::string& id);
    void dropOldSprite(Record& record);
};

} // namespace game
