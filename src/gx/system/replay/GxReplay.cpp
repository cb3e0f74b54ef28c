/*
 * Records and plays back per-step input as a list of FrameRecords. recordFrame stores a record
 * only for steps where the keyboard or mouse gave something, tagged with the step counter frame,
 * which advances on every call. playNextFrame advances the same counter and applies the record at
 * _marker only when its frame number matches, so idle steps pass with nothing applied. load and
 * save convert the list to and from text (the seed line, then one line per record), rewind
 * restarts playback, and findDamage checks a text strictly without loading it.
 */
#include "gx/system/replay/GxReplay.h"

#include <cctype>
#include <cstdint>

#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxStringUtil.h"

namespace gx {

void GxReplay::destroy() {
    // Records are destroyed last to first and the list is dropped. With no list (never started, or
    // already destroyed), nothing happens.
    if (!_hasList) return;
    for (size_t i = _frames.size(); i-- > 0;) {
        if (_frames[i]) _frames[i]->destroy();
    }
    _frames.clear();
    _hasList = false;
}

void GxReplay::init() {
    // Room is reserved for 100 records and the list is emptied without destroying the old records:
    // create calls destroy first, but load does not.
    _capacity = 100;
    _frames.clear();
    _frames.reserve(static_cast<size_t>(_capacity));
    _hasList = true;
    frameCount = 0;
}

void GxReplay::create(int32_t Seed) {
    destroy();
    init();
    seed = Seed;
    rewind();
}

void GxReplay::rewind() {
    _marker = 0;
    frame = 0;
    finished = false;
}

void GxReplay::load(const std::string& fileContents) {
    init();
    size_t start = 0;
    bool first = true;
    for (;;) {
        size_t at = fileContents.find('\n', start);
        // Lines are split on '\n' only. A trailing '\r' stays in the piece, where parseInt stops
        // at it.
        std::string piece = fileContents.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (first) {
            // The first line is always the seed. If it is empty or not a number, the seed is 0.
            seed = FrameRecord::parseInt(piece);
            first = false;
        } else if (piece.size() > 3) {
            auto record = std::make_shared<FrameRecord>();
            record->load(piece);
            _frames.push_back(record);
            ++frameCount;
            if (frameCount >= _capacity) _capacity *= 2;
        }
        if (at == std::string::npos) break;
        start = at + 1;
    }
    rewind();
}

std::optional<std::string> GxReplay::save() const {
    // An empty recording gives no text at all, not a lone seed line.
    if (frameCount <= 0) return std::nullopt;
    std::string out = intToString(seed) + "\n";
    // Each line ends with '\n', so the text ends in an empty line, which findDamage accepts as the
    // end and load skips.
    for (int32_t i = 0; i < frameCount && i < static_cast<int32_t>(_frames.size()); ++i) {
        out += _frames[static_cast<size_t>(i)]->save();
        out += "\n";
    }
    return out;
}

void GxReplay::recordFrame() {
    auto keys = GxG::keys ? GxG::keys->record() : std::nullopt;
    auto mouse = GxG::mouse ? GxG::mouse->record() : std::nullopt;
    // When neither device gives a record, nothing is stored and only the step counter moves on.
    if (!keys && !mouse) {
        frame = addWrap(frame, 1);
        return;
    }
    // recordFrame may run without create; the list is started on first use.
    if (!_hasList) init();
    auto record = std::make_shared<FrameRecord>();
    // The record takes the step's number before frame advances, so the first step is recorded as
    // frame 0.
    record->create(frame, std::move(keys), std::move(mouse));
    frame = addWrap(frame, 1);
    _frames.push_back(record);
    ++frameCount;
    if (frameCount >= _capacity) _capacity *= 2;
}

void GxReplay::playNextFrame() {
    // Inputs are reset on every call, even after the recording has finished.
    if (GxG::inputs) GxG::inputs->reset();
    // Playback ends once the marker passes the stored records; frame stops advancing from then on.
    if (_marker >= frameCount || _marker >= static_cast<int32_t>(_frames.size())) {
        finished = true;
        return;
    }
    const int32_t current = frame;
    frame = addWrap(frame, 1);
    const auto& record = _frames[static_cast<size_t>(_marker)];
    // A record for a later step waits: frame advances but the marker stays. For example, with
    // records for frames 0 and 3, call 1 plays frame 0, calls 2 and 3 apply nothing, and call 4
    // plays frame 3.
    if (record->frame != current) return;
    ++_marker;
    if (record->keys && GxG::keys) GxG::keys->playback(*record->keys);
    if (record->mouse && GxG::mouse) GxG::mouse->playback(*record->mouse);
}

namespace {

// Digits with an optional leading minus; at least one digit.
bool isInteger(const std::string& s, bool allowSign) {
    // A lone '-' has no digits and fails. The 11-character cap ('-' plus ten digits) keeps stoll
    // from overflowing before the 32-bit range check.
    size_t i = 0;
    if (allowSign && i < s.size() && s[i] == '-') ++i;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    if (s.size() > 11) return false;
    const long long v = std::stoll(s);
    return v >= INT32_MIN && v <= INT32_MAX;
}

std::optional<std::string> lineDamage(const std::string& line, int64_t& lastFrame) {
    size_t k = line.find('k');
    // 'm' is searched for only after the 'k', so the frame number cannot supply it.
    if (k == std::string::npos) return "no 'k' after the frame number";
    size_t m = line.find('m', k + 1);
    if (m == std::string::npos) return "no 'm' before the mouse part";
    const std::string frameText = line.substr(0, k);
    if (!isInteger(frameText, false)) return "frame number \"" + frameText + "\" is not a number";
    const int64_t f = std::stoll(frameText);
    // lastFrame is shared across lines and starts at -1, so frame numbers must rise strictly and
    // the first may be 0. For example, 5 followed by 5 is rejected.
    if (f <= lastFrame) return "frame " + frameText + " does not come after frame " + std::to_string(lastFrame);
    lastFrame = f;
    // The key part lies between 'k' and 'm' and may be empty. Codes must be unsigned; states may
    // be negative.
    const std::string keyPart = line.substr(k + 1, m - k - 1);
    if (!keyPart.empty()) {
        for (const auto& item : GxStringUtil::split(keyPart, ',')) {
            auto fields = GxStringUtil::split(item, ':');
            if (fields.size() != 2 || !isInteger(fields[0], false) || !isInteger(fields[1], true))
                return "key item \"" + item + "\" is not <code>:<state>";
        }
    }
    const std::string mousePart = line.substr(m + 1);
    // The mouse part is optional, but when present it needs exactly four integers, whereas load
    // ignores extra fields.
    if (!mousePart.empty()) {
        auto fields = GxStringUtil::split(mousePart, ',');
        bool ok = fields.size() == 4;
        for (const auto& f2 : fields) ok = ok && isInteger(f2, true);
        if (!ok) return "mouse part \"" + mousePart + "\" is not <x>,<y>,<button>,<wheel>";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> GxReplay::findDamage(const std::string& text) {
    if (text.empty()) return std::string("the text is empty");
    auto lines = GxStringUtil::split(text, '\n');
    int64_t lastFrame = -1;
    bool ended = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (i == 0) {
            // The seed line must be a plain integer. Frame lines are then checked in order against
            // the one lastFrame.
            if (!isInteger(line, true)) return where + "the seed \"" + line + "\" is not a number";
            continue;
        }
        // An empty line marks the end; only more empty lines may follow. This accepts the trailing
        // newline that save writes.
        if (line.empty()) {
            ended = true;
            continue;
        }
        if (ended) return where + "a frame line follows an empty line";
        if (auto bad = lineDamage(line, lastFrame)) return where + *bad;
    }
    return std::nullopt;
}

} // namespace gx
