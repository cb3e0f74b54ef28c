#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/system/GxSound.h"

namespace platform {
class Sound;
}

namespace gx {

// GxG.sound: the master volume and mute flag every engine sound applies, the
// one background music, a recycled group of effect sounds and a cache of
// decoded sounds by asset id. Passes the step, focus, pause and state-switch
// events on to its sounds.
class SoundFrontEnd {
    friend struct TestAccess;
public:
    using NameList = std::vector<std::string>;

    SoundFrontEnd();
    virtual ~SoundFrontEnd() = default;

    Ref<GxSound> music;
    bool muted = false;
    // Told the effective master volume (0 while muted) on changes made through
    // set_volume and the sound keys.
    std::function<void(double)> volumeHandler;
    std::optional<NameList> volumeUpKeys = NameList{"PLUS", "NUMPADPLUS"};
    std::optional<NameList> volumeDownKeys = NameList{"MINUS", "NUMPADMINUS"};
    std::optional<NameList> muteKeys = NameList{"ZERO", "NUMPADZERO"};
    bool soundTrayEnabled = true;
    Ref<GxTypedGroup<GxSound>> list;
    double volume = 1;

    virtual void playMusic(const SoundSource& music, double volume = 1, bool looped = true);
    // Null when neither a sound nor a URL is given.
    virtual Ref<GxSound> load(const SoundSource& embeddedSound = {}, double volume = 1, bool looped = false,
                              bool autoDestroy = false, bool autoPlay = false, const std::string& url = "",
                              std::function<void()> onComplete = nullptr);
    virtual Ref<platform::Sound> cache(const std::string& id);
    virtual Ref<GxSound> play(const std::string& id, double volume = 1, bool looped = false, bool autoDestroy = true,
                              std::function<void()> onComplete = nullptr);
    virtual Ref<GxSound> stream(const std::string& url, double volume = 1, bool looped = false,
                                bool autoDestroy = true, std::function<void()> onComplete = nullptr);
    virtual void pause();
    virtual void resume();
    virtual void destroy(bool forceDestroy = false);
    virtual void update();
    virtual void onFocusLost();
    virtual void onFocus();
    virtual void loadSavedPrefs();
    virtual double set_volume(double value);

    // The sound keys, applied on every key release while the keyboard is
    // enabled, before the release itself is recorded. inList tells whether a
    // list holds the released key's name (or "ANY"). Answers whether a list
    // matched.
    bool applySoundKeys(const std::function<bool(const NameList*)>& inList);

private:
    std::map<std::string, Ref<platform::Sound>> _soundCache;

    template <class F>
    void forEachSound(F f);
};

} // namespace gx
