#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gx/system/replay/FrameRecord.h"

namespace gx {

// A recording of keyboard and mouse input, one record per step that had
// any, kept as text: the seed on the first line, then one frame line each.
class GxReplay {
public:
    int32_t seed = 0;
    int32_t frame = 0;
    int32_t frameCount = 0;
    bool finished = false;

    virtual ~GxReplay() = default;
    virtual void destroy();
    // An empty recording with the given seed.
    virtual void create(int32_t Seed);
    // Replaces the recording with the text's; lenient (see FrameRecord::load).
    virtual void load(const std::string& fileContents);
    // The replay text, or none for an empty recording.
    virtual std::optional<std::string> save() const;
    // Call after the input devices' per-step update.
    virtual void recordFrame();
    // Call instead of the devices' per-step update.
    virtual void playNextFrame();
    virtual void rewind();
    virtual void init();

    const std::vector<std::shared_ptr<FrameRecord>>& frames() const { return _frames; }

    // Strict check of a replay text from outside: answers what is wrong with
    // it (naming the line), or none when every line is well formed and the
    // frame numbers increase. Carriage returns before line feeds are allowed.
    static std::optional<std::string> findDamage(const std::string& text);

private:
    std::vector<std::shared_ptr<FrameRecord>> _frames;
    bool _hasList = false;
    int32_t _capacity = 0;
    int32_t _marker = 0;
};

} // namespace gx
