/*
 * Keeps one music track apart from a recycled group of effect sounds and passes pause, resume,
 * destroy, update and focus calls to both. Effects come from list->recycle and get their data from
 * the id cache, which asks the asset store once per id, or from a URL stream. The master volume is
 * clamped to 0..1 and reported to volumeHandler, with muted forcing the reported value to 0; saved
 * preferences and the sound keys both change it through the same fields.
 */
#include "gx/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "gx/GxG.h"
#include "gx/util/GxClass.h"
#include "gx/util/GxSave.h"
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"

namespace gx {

SoundFrontEnd::SoundFrontEnd() { list = make<GxTypedGroup<GxSound>>(); }

template <class F>
void SoundFrontEnd::forEachSound(F f) {
    // Re-read the length every pass: a callback may add sounds.
    for (size_t i = 0; list && i < list->members.size(); ++i) {
        auto s = list->members[i];
        if (s) f(s);
    }
}

// The one music object is reused: an active track is cleaned up first, with its own autoDestroy
// flag, then reloaded. Marking it persistent lets it survive an unforced destroy.
void SoundFrontEnd::playMusic(const SoundSource& source, double vol, bool looped) {
    if (!music) {
        music = make<GxSound>();
    } else if (music->active()) {
        music->cleanup(music->autoDestroy, true, true);
    }
    music->loadEmbedded(source, looped);
    music->set_volume(vol);
    music->persist = true;
    music->play();
}

Ref<GxSound> SoundFrontEnd::load(const SoundSource& embeddedSound, double vol, bool looped, bool autoDestroy,
                                 bool autoPlay, const std::string& url, std::function<void()> onComplete) {
    // A source counts as empty when it holds monostate or a null platform::Sound; only then is the
    // URL used, and with neither the call returns null before touching the group.
    const bool noSound = std::holds_alternative<std::monostate>(embeddedSound) ||
                         (std::holds_alternative<Ref<platform::Sound>>(embeddedSound) &&
                          !std::get<Ref<platform::Sound>>(embeddedSound));
    if (noSound && url.empty()) return nullptr;
    auto sound = list->recycle(classOf<GxSound>());
    if (!noSound) sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
    else sound->loadStream(url, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(vol);
    if (autoPlay) sound->play();
    return sound;
}

Ref<platform::Sound> SoundFrontEnd::cache(const std::string& id) {
    auto it = _soundCache.find(id);
    if (it != _soundCache.end()) return it->second;
    // A missing id is reported by the library and cached as nothing.
    auto sound = platform::Assets::getSound(id);
    _soundCache[id] = sound;
    return sound;
}

Ref<GxSound> SoundFrontEnd::play(const std::string& id, double vol, bool looped, bool autoDestroy,
                                 std::function<void()> onComplete) {
    auto data = cache(id);
    auto sound = list->recycle(classOf<GxSound>());
    // Unlike load, play keeps the object that loadEmbedded returns as the sound.
    sound = sound->loadEmbedded(data, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(vol);
    sound->play();
    return sound;
}

Ref<GxSound> SoundFrontEnd::stream(const std::string& url, double vol, bool looped, bool autoDestroy,
                                   std::function<void()> onComplete) {
    // An empty source with autoPlay on, so an empty url makes this return null.
    return load({}, vol, looped, autoDestroy, true, url, std::move(onComplete));
}

void SoundFrontEnd::pause() {
    if (music && music->exists() && music->active()) music->pause();
    forEachSound([](const Ref<GxSound>& s) {
        if (s->exists() && s->active()) s->pause();
    });
}

void SoundFrontEnd::resume() {
    if (music && music->exists()) music->resume();
    forEachSound([](const Ref<GxSound>& s) {
        if (s->exists()) s->resume();
    });
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    // With forceDestroy false, persistent sounds survive; effects are destroyed in place and stay
    // in the group, while a destroyed music is also dropped.
    if (music && (forceDestroy || !music->persist)) {
        music->destroy();
        music = nullptr;
    }
    forEachSound([forceDestroy](const Ref<GxSound>& s) {
        if (forceDestroy || !s->persist) s->destroy();
    });
}

void SoundFrontEnd::update() {
    if (music && music->active()) music->update();
    if (list && list->active()) list->update();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    forEachSound([](const Ref<GxSound>& s) { s->onFocusLost(); });
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    forEachSound([](const Ref<GxSound>& s) { s->onFocus(); });
}

void SoundFrontEnd::loadSavedPrefs() {
    // An unbound record reads like an empty one, and a value of the wrong
    // kind like a missing one.
    platform::Dynamic data;
    if (GxG::save) data = GxG::save->data;
    // A missing volume gives 0.5, not the field default of 1. set_volume runs before muted is
    // read, so the handler hears the new volume with the old mute flag.
    set_volume(data.get("volume").toNumber(0.5));
    muted = data.get("mute").toBool(false);
}

double SoundFrontEnd::set_volume(double value) {
    // NaN would pass through a plain clamp; it becomes 0 here.
    const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (volumeHandler) volumeHandler(muted ? 0 : v);
    volume = v;
    return v;
}

bool SoundFrontEnd::applySoundKeys(const std::function<bool(const NameList*)>& inList) {
    auto ptr = [](const std::optional<NameList>& l) { return l ? &*l : nullptr; };
    // Lists are tried mute, then down, then up, and the first match wins; a disabled list
    // (nullopt) reaches inList as null. Mute toggles without changing volume.
    if (inList(ptr(muteKeys))) {
        muted = !muted;
        if (volumeHandler) volumeHandler(muted ? 0 : volume);
        return true;
    }
    if (inList(ptr(volumeDownKeys))) {
        muted = false;
        // Steps are 0.1: from 0.5 down gives 0.4; from 0.05 down gives -0.05, clamped to 0.
        // Clearing muted first means the handler hears the new volume.
        set_volume(volume - 0.1);
        return true;
    }
    if (inList(ptr(volumeUpKeys))) {
        muted = false;
        set_volume(volume + 0.1);
        return true;
    }
    return false;
}

} // namespace gx
