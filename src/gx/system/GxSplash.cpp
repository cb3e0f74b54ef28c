/*
 * Runs the start-up state. `create` saves the camera background, the fixed-timestep and auto-pause
 * settings, switches them off together with the keys, starts one timer per entry of `_times`, puts
 * a logo sprite and a caption on the stage, and plays the sound asset or a generated chime. Each
 * timer call draws the next logo piece and recolours the caption. After the fifth piece, both
 * alphas tween to 0 over 3 seconds through `DisplayAlpha` wrappers. The logo tween's `onComplete`
 * restores the saved settings, removes the display objects and requests `nextState`, while
 * `destroy` covers an early end.
 */
#include "gx/system/GxSplash.h"

#include <cmath>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/system/GxAssets.h"
#include "gx/system/GxSound.h"
#include "gx/system/debug/TextBitmap.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxTimer.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/Sound.h"
#include "platform/app/Lib.h"

namespace gx {

namespace {

// The logo spans -50..50 each way; its bitmap has a pixel of margin.
constexpr int LOGO_SIZE = 102;
// Half the bitmap size, so logo coordinate 0 lands on the bitmap centre: -50 maps to pixel 1 and
// 50 to pixel 101.
constexpr double LOGO_ORIGIN = 51;

// A display object's transparency as a field, so a tween can reach it.
class DisplayAlpha : public GxFields {
public:
    // The weak pointer keeps the wrapper from holding the display object alive; once it is gone,
    // reads give 0 and writes are ignored.
    explicit DisplayAlpha(std::weak_ptr<platform::DisplayObject> target) : _target(std::move(target)) {}
    static const GxPropertyTable& table() {
        static const GxPropertyTable t = [] {
            GxPropertyTable p;
            p.add(
                "alpha",
                [](GxFields& o) {
                    auto d = static_cast<DisplayAlpha&>(o)._target.lock();
                    return Dynamic(d ? d->alpha : 0.0);
                },
                [](GxFields& o, const Dynamic& v) {
                    // The current alpha is passed as `toNumber`'s fallback.
                    if (auto d = static_cast<DisplayAlpha&>(o)._target.lock()) d->alpha = v.toNumber(d->alpha);
                });
            return p;
        }();
        return t;
    }
    const GxPropertyTable& fieldTable() const override { return table(); }

private:
    std::weak_ptr<platform::DisplayObject> _target;
};

} // namespace

// `_curPart` indexes the next piece to draw, starting with the first.
GxSplash::GxSplash(int maxSize) : GxState(maxSize) { _curPart = 0; }

std::vector<float> GxSplash::chime(int rate) {
    // Three bell partials struck one after another (E, B, E an octave up),
    // each dying away; stereo, the later notes a little to the right.
    const double seconds = 1.6;
    // At rate 44100 this gives 70560 frames, stored as 141120 interleaved left/right floats. A
    // rate of 0 gives an empty buffer.
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> out(frames * 2, 0.0f);
    const struct { double start, freq, pan; } notes[] = {{0.04, 659.25, 0.4}, {0.33, 987.77, 0.5}, {0.63, 1318.51, 0.6}};
    for (const auto& n : notes) {
        // A note's samples start at its start time in frames; for example, 0.04 s × 44100 = 1764.
        // They are added onto the earlier notes, so the tails overlap.
        const size_t first = static_cast<size_t>(n.start * rate);
        for (size_t i = first; i < frames; ++i) {
            const double t = static_cast<double>(i - first) / rate;
            // A linear attack reaches 1 after 1/400 s (2.5 ms), then the level decays as exp(-4t);
            // at t = 0.25 s this is about 0.37.
            const double env = std::exp(-t * 4.0) * std::min(1.0, t * 400.0);
            const double v = env * (std::sin(2 * M_PI * n.freq * t) + 0.35 * std::sin(2 * M_PI * n.freq * 2.76 * t) +
                                    0.15 * std::sin(2 * M_PI * n.freq * 5.4 * t)) * 0.18;
            // The left channel gets 1 − pan and the right gets pan, so a pan of 0.6 puts 40% left
            // and 60% right.
            out[i * 2] += static_cast<float>(v * (1 - n.pan));
            out[i * 2 + 1] += static_cast<float>(v * n.pan);
        }
    }
    return out;
}

void GxSplash::create() {
    GxState::create();
    _created = true;
    // Saved before being overwritten with opaque black; without cameras, black is saved.
    _cachedBgColor = GxG::cameras ? GxG::cameras->get_bgColor() : 0xff000000u;
    if (GxG::cameras) GxG::cameras->set_bgColor(0xff000000u);
    _cachedTimestep = GxG::fixedTimestep;
    // The splash runs on the platform clock, so fixed steps are switched off until `onComplete`
    // puts the saved value back.
    GxG::fixedTimestep = false;
    _cachedAutoPause = GxG::autoPause;
    GxG::autoPause = false;
    if (GxG::keys) GxG::keys->enabled = false;

    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); }, [this] { drawBlue(); },
                  [this] { drawLightBlue(); }};
    // Every timer calls the same callback, which ignores which timer fired, so the piece order
    // comes only from `_curPart` and the times must ascend.
    for (double t : _times) {
        GxTimer::create(t, [this](const Ref<GxTimer>& timer) { timerCallback(timer.get()); }, 1);
    }

    auto stage = platform::Lib::stage();
    // Without a stage, the layout falls back to the game's size.
    const int stageWidth = stage ? stage->stageWidth() : GxG::width;
    const int stageHeight = stage ? stage->stageHeight() : GxG::height;

    _sprite = std::make_shared<platform::Sprite>();
    _gfx = std::make_shared<platform::Graphics>();
    _logo = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(LOGO_SIZE, LOGO_SIZE, true, 0), true);
    // The bitmap is shifted by half its size, so the sprite's position is the logo's centre and
    // scaling grows it about the centre.
    _logo->x = -LOGO_ORIGIN;
    _logo->y = -LOGO_ORIGIN;
    _sprite->addChild(_logo);
    if (stage) stage->addChild(_sprite);

    platform::TextFormat format(GxAssets::FONT_DEFAULT, 16, 0xffffffu);
    format.align = "center";
    _text = std::make_shared<TextBitmap>(format, stageWidth, 24);
    _text->setText(CAPTION);
    if (stage) stage->addChild(_text);
    // Tweens work on fields, so these wrappers expose each display object's alpha under the name
    // "alpha".
    _spriteAlpha = std::make_shared<DisplayAlpha>(_sprite);
    _textAlpha = std::make_shared<DisplayAlpha>(_text);

    // Places and scales the sprite and caption once before the first resize event.
    onResize(stageWidth, stageHeight);

    Ref<platform::Sound> sound;
    const std::string id = "assets/sounds/gx.ogg";
    if (platform::Assets::exists(id)) sound = platform::Assets::getSound(id);
    // With no asset, the chime is built at 44100 frames per second in 2 channels.
    if (!sound) sound = platform::Sound::fromSamples(chime(44100), 2, 44100);
    if (GxG::sound && sound) {
        // A `load` that answers null simply skips the sound.
        if (auto s = GxG::sound->load(SoundSource(sound))) s->play();
    }
}

void GxSplash::timerCallback(GxTimer*) {
    // After the fifth call, `_curPart` is out of range, so nothing more is drawn and the caption
    // colour falls back to 0.
    if (_curPart >= 0 && _curPart < static_cast<int32_t>(_functions.size())) _functions[static_cast<size_t>(_curPart)]();
    if (_text) {
        const uint32_t color =
            _curPart >= 0 && _curPart < static_cast<int32_t>(_colors.size()) ? _colors[static_cast<size_t>(_curPart)] : 0;
        _text->setColor(color);
    }
    // `last` is taken before the increment, so the fade starts right after piece index 4 is drawn.
    const bool last = _curPart == 4;
    ++_curPart;
    if (last) {
        TweenOptions logo;
        logo.ease = GxEase::quadOut;
        // Only the logo tween has a completion handler, so `onComplete` runs once even though both
        // fades take the same 3 seconds.
        logo.complete = [this](const Ref<GxTween>& tween) { onComplete(tween.get()); };
        Dynamic to = Dynamic::object();
        to.set("alpha", Dynamic(0.0));
        GxTween::tween(_spriteAlpha, to, 3.0, logo);
        TweenOptions caption;
        caption.ease = GxEase::quadOut;
        GxTween::tween(_textAlpha, to, 3.0, caption);
    }
}

void GxSplash::fillPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points) {
    if (!_gfx) return;
    // Pieces accumulate in `_gfx`, and each redraw renders every piece drawn so far. The first
    // point starts the outline and the rest extend it.
    _gfx->beginFill(color, 1);
    bool first = true;
    for (const auto& [px, py] : points) {
        if (first) _gfx->moveTo(px, py);
        else _gfx->lineTo(px, py);
        first = false;
    }
    _gfx->endFill();
    redrawLogo();
}

void GxSplash::redrawLogo() {
    if (!_logo || !_logo->bitmapData || !_gfx) return;
    // The bitmap is cleared to transparent before the whole accumulated drawing is rendered again.
    _logo->bitmapData->fillRect(_logo->bitmapData->rect(), 0);
    platform::Matrix m;
    // Moves logo coordinates (-50..50) into bitmap pixels (1..101).
    m.translate(LOGO_ORIGIN, LOGO_ORIGIN);
    _logo->bitmapData->draw(*_gfx, &m);
}

void GxSplash::drawGreen() {
    // A diamond reaching 37 from the centre; the four corner pieces fill the space between it and
    // the square's corners at ±50.
    fillPolygon(0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}
void GxSplash::drawYellow() {
    fillPolygon(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}});
}
void GxSplash::drawRed() {
    fillPolygon(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}});
}
void GxSplash::drawBlue() {
    fillPolygon(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}});
}
void GxSplash::drawLightBlue() {
    fillPolygon(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}});
}

void GxSplash::onComplete(GxTween*) {
    // Marks the settings as restored, so `destroy` does not enable the keys a second time.
    _restored = true;
    if (GxG::cameras) GxG::cameras->set_bgColor(_cachedBgColor);
    GxG::fixedTimestep = _cachedTimestep;
    GxG::autoPause = _cachedAutoPause;
    if (GxG::keys) GxG::keys->enabled = true;
    for (auto obj : {std::static_pointer_cast<platform::DisplayObject>(_sprite),
                     std::static_pointer_cast<platform::DisplayObject>(_text)}) {
        if (obj && obj->parent()) obj->parent()->removeChild(obj);
    }
    // Without a next state or a game, the splash only removes itself from the stage.
    if (!nextState || !GxG::game) return;
    auto next = nextState->create();
    // The created state records its own class.
    if (next) next->stateClass = *nextState;
    GxG::game->_requestedState = next;
    GxG::game->_gameJustStarted = true;
}

void GxSplash::onResize(int width, int height) {
    GxState::onResize(width, height);
    const double sx = GxG::game ? GxG::game->scaleX : 1;
    const double sy = GxG::game ? GxG::game->scaleY : 1;
    if (_sprite) {
        _sprite->x = width / 2.0;
        // The logo centre sits 20 scaled pixels above the middle and the caption 80 scaled pixels
        // below the logo centre. For example, height 600 with `sy` 1 puts the sprite at y 280 and
        // the caption at y 360.
        _sprite->y = height / 2.0 - 20 * sy;
    }
    if (_text) {
        // The width is divided by `sx` because the caption is then scaled by `sx`. For example, a
        // stage width of 800 with `sx` 2 gives a width of 400, which is shown as 800.
        _text->setWidth(width / sx);
        _text->x = 0;
        _text->y = (_sprite ? _sprite->y : 0) + 80 * sy;
        _text->scaleX = sx;
        _text->scaleY = sy;
    }
    if (_sprite) {
        _sprite->scaleX = sx;
        _sprite->scaleY = sy;
    }
}

void GxSplash::destroy() {
    // Ended early (a game reset): the keys must not stay off.
    if (_created && !_restored) {
        if (GxG::keys) GxG::keys->enabled = true;
        _restored = true;
    }
    // Taken off the stage also when the splash ends early (a game reset).
    for (auto obj : {std::static_pointer_cast<platform::DisplayObject>(_sprite),
                     std::static_pointer_cast<platform::DisplayObject>(_text)}) {
        if (obj && obj->parent()) obj->parent()->removeChild(obj);
    }
    _sprite.reset();
    _gfx.reset();
    _logo.reset();
    _text.reset();
    _spriteAlpha.reset();
    _textAlpha.reset();
    _times.clear();
    _colors.clear();
    // Clearing `_functions` drops the lambdas that capture `this`.
    _functions.clear();
    GxState::destroy();
}

} // namespace gx
