/*
 * Serves game assets by id from two sources: a table of assets built into the program, and files
 * beside it listed in a manifest that gives each entry's id, path and type. Embedded entries are
 * indexed first and are checked first by every getter, so a manifest entry that reuses an embedded
 * id is skipped. The get* methods read and decode at once. The load* methods run the same getters
 * on a worker thread and pass the result to the handler on the main thread when _poll delivers it,
 * while loading and loaded count requests sent and answered. With live reload, poll reads the
 * manifest again whenever its file time moves forward, then calls onChange.
 */
#include "game/DefaultAssetLibrary.h"
#include "game/EmbeddedAssets.h"

#include "gx/util/GxTrace.h"
#include "platform/assets/Assets.h"
#include "platform/data/Unserializer.h"
#include "platform/graphics/BitmapData.h"
#include "platform/sound/Sound.h"
#include "platform/system/PlatformError.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace game {

namespace fs = std::filesystem;

namespace {

// Both lookups below scan this table in order; names are matched exactly and are case-sensitive.
const std::pair<AssetType, const char*> kTypeNames[] = {
    {AssetType::BINARY, "BINARY"}, {AssetType::FONT, "FONT"},         {AssetType::IMAGE, "IMAGE"},
    {AssetType::MOVIE_CLIP, "MOVIE_CLIP"}, {AssetType::MUSIC, "MUSIC"}, {AssetType::SOUND, "SOUND"},
    {AssetType::TEMPLATE, "TEMPLATE"}, {AssetType::TEXT, "TEXT"},
};

void warn(const std::string& text) { gx::GxTrace::trace("Warning: Could not load asset manifest (" + text + ")"); }

// Gives nullopt when the file cannot be opened or its stream goes bad while it is read; an empty
// file gives an empty vector, which loadManifest treats as a manifest with no entries.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return b;
}

// A manifest path must be relative and may not leave the program folder.
bool safeRelative(const std::string& p) {
    // Backslashes are refused outright, so only forward slashes separate parts on every platform.
    if (p.empty() || p.find('\0') != std::string::npos || p.find('\\') != std::string::npos) return false;
    fs::path path(p);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Any ".." part is refused, even where it stays inside, as in "a/../b"; "." parts pass.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// The file fonts and the engine's two embedded fonts, in registration order.
struct FontSpec {
    const char* file;
    const char* name;
    bool pixel;
};
// An empty name is passed to the registry unchanged; the last two entries have no family name of
// their own here.
const FontSpec kFonts[] = {
    {"assets/fonts/mplus-2m-regular.ttf", "M+ 2m regular", false},
    {"assets/fonts/PixelMplus10-Regular.ttf", "PixelMplus10 Regular", true},
    {"assets/fonts/nokiafc22.ttf", "", true},
    {"assets/fonts/arial.ttf", "", false},
};

} // namespace

const char* assetTypeName(AssetType t) {
    for (const auto& [k, n] : kTypeNames)
        if (k == t) return n;
    // Any value missing from the table is reported as BINARY.
    return "BINARY";
}

std::optional<AssetType> assetTypeFromName(const std::string& name) {
    for (const auto& [k, n] : kTypeNames)
        if (name == n) return k;
    return std::nullopt;
}

void DefaultAssetLibrary::registerFonts(const std::string& baseDir) {
    // A missing file or a registration that fails is only traced, so the fonts after it are still
    // registered.
    for (const auto& f : kFonts) {
        std::string p = (fs::path(baseDir) / f.file).string();
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) {
            gx::GxTrace::trace(std::string("Warning: font file \"") + f.file + "\" is missing");
            continue;
        }
        try {
            platform::FontRegistry::addFile(p, f.name, f.pixel);
        } catch (const platform::Error& e) {
            gx::GxTrace::trace(std::string("Warning: ") + e.what());
        }
    }
}

// Options.embedded, when given, replaces the built-in table entirely.
DefaultAssetLibrary::DefaultAssetLibrary(Options options) : _options(std::move(options)) {
    if (_options.embedded) {
        _embeddedTable = *_options.embedded;
    } else {
        auto table = embeddedAssets();
        _embeddedTable.assign(table.begin(), table.end());
    }
    if (_options.registerFonts) registerFonts(_options.baseDir);
    // className keeps pointers into _embeddedTable, so that vector must not be resized or
    // reassigned after this loop. A type name that is not recognised falls back to BINARY.
    for (const auto& e : _embeddedTable) {
        auto t = assetTypeFromName(e.type);
        className[e.id] = &e;
        type[e.id] = t ? *t : AssetType::BINARY;
    }
    // This runs after the embedded ids are indexed, so the skip for embedded ids in loadManifest
    // can see them.
    loadManifest();
    if (_options.liveReload) {
        // With no manifest time, the starting time is 0, so a manifest that appears later counts
        // as newer.
        lastModified = manifestTime().value_or(0);
        _timerStarted = true;
    }
}

std::shared_ptr<DefaultAssetLibrary> DefaultAssetLibrary::install(const std::vector<std::string>& args) {
    Options o;
    // Only an argument that is exactly "-livereload" turns live reload on.
    o.liveReload = std::find(args.begin(), args.end(), "-livereload") != args.end();
    auto lib = std::make_shared<DefaultAssetLibrary>(std::move(o));
    platform::Assets::registerLibrary("default", lib);
    return lib;
}

const EmbeddedAsset* DefaultAssetLibrary::embedded(const std::string& id) const {
    auto it = className.find(id);
    return it == className.end() ? nullptr : it->second;
}

std::optional<AssetType> DefaultAssetLibrary::typeOf(const std::string& id) const {
    std::lock_guard lock(_tables);
    auto it = type.find(id);
    if (it == type.end()) return std::nullopt;
    return it->second;
}

bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> requested) const {
    auto t = typeOf(id);
    if (!t) return false;
    // No requested type, or a request for BINARY, accepts an asset of any type. SOUND and MUSIC
    // stand in for each other, and a BINARY asset may also be read as TEXT. For example, a MUSIC
    // id passes a SOUND request, but a TEXT id fails an IMAGE request.
    if (!requested || *requested == AssetType::BINARY || *t == *requested) return true;
    auto sound = [](AssetType x) { return x == AssetType::SOUND || x == AssetType::MUSIC; };
    if (sound(*t) && sound(*requested)) return true;
    return *t == AssetType::BINARY && *requested == AssetType::TEXT;
}

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> requested) const {
    // The ids are copied under the lock and filtered after it is released, because exists takes
    // the lock itself through typeOf.
    std::vector<std::string> ids;
    {
        std::lock_guard lock(_tables);
        for (const auto& [id, t] : type) ids.push_back(id);
    }
    std::vector<std::string> out;
    for (const auto& id : ids)
        if (exists(id, requested)) out.push_back(id);
    return out;
}

std::vector<std::string> DefaultAssetLibrary::list(platform::AssetType type) const {
    switch (type) {
    case platform::AssetType::BINARY: return list(AssetType::BINARY);
    case platform::AssetType::FONT: return list(AssetType::FONT);
    case platform::AssetType::IMAGE: return list(AssetType::IMAGE);
    case platform::AssetType::MUSIC: return list(AssetType::MUSIC);
    case platform::AssetType::SOUND: return list(AssetType::SOUND);
    case platform::AssetType::TEXT: return list(AssetType::TEXT);
    }
    // Reached only for a value outside the cases above; the game's MOVIE_CLIP and TEMPLATE types
    // have no platform type here.
    return {};
}

std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) const {
    // Embedded ids never have a path, even if a path was somehow recorded for them.
    if (embedded(id)) return std::nullopt;
    std::lock_guard lock(_tables);
    auto it = path.find(id);
    if (it == path.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::uint8_t>> DefaultAssetLibrary::getBytes(const std::string& id) {
    // An embedded asset's bytes are copied from its begin to its end pointer. Any other id is read
    // from disk on every call: nullopt when it is unknown or its file cannot be read.
    if (const EmbeddedAsset* e = embedded(id)) return std::vector<std::uint8_t>(e->begin, e->end);
    auto p = getPath(id);
    if (!p) return std::nullopt;
    return readFile(*p);
}

std::shared_ptr<platform::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
    if (const EmbeddedAsset* e = embedded(id)) return platform::BitmapData::fromPNG(e->begin, e->size(), id);
    auto b = getBytes(id);
    // nullptr when the id is unknown or its file cannot be read; decoding is left to fromPNG.
    if (!b) return nullptr;
    return platform::BitmapData::fromPNG(*b, id);
}

std::shared_ptr<platform::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
    if (const EmbeddedAsset* e = embedded(id)) return platform::Sound::fromBytes(e->begin, e->size(), id);
    auto b = getBytes(id);
    if (!b) return nullptr;
    return platform::Sound::fromBytes(*b, id);
}

std::optional<platform::Font> DefaultAssetLibrary::getFont(const std::string& id) {
    // The registered file is baseDir joined with the id itself, and it is treated as a pixel font
    // exactly when the id contains "nokia".
    if (embedded(id)) {
        // The embedded engine fonts are also beside the program under their id.
        return platform::FontRegistry::addAsset(id, (fs::path(_options.baseDir) / id).string(), "",
                                                id.find("nokia") != std::string::npos);
    }
    auto p = getPath(id);
    if (!p) return std::nullopt;
    std::string name;
    bool pixel = false;
    // A manifest font whose file name matches an entry in kFonts takes that entry's name and pixel
    // flag; otherwise it is registered with an empty name as a non-pixel font.
    for (const auto& f : kFonts)
        if (fs::path(*p).filename() == fs::path(f.file).filename()) name = f.name, pixel = f.pixel;
    return platform::FontRegistry::addAsset(id, *p, name, pixel);
}

void DefaultAssetLibrary::loadManifest() {
    const std::string file = (fs::path(_options.baseDir) / MANIFEST).string();
    auto bytes = readFile(file);
    if (!bytes) {
        gx::GxTrace::trace("Warning: Could not load asset manifest (bytes was null)");
        return;
    }
    // An empty manifest is quietly accepted and adds nothing.
    if (bytes->empty()) return;
    std::string text(bytes->begin(), bytes->end());
    try {
        platform::Dynamic list = platform::Unserializer::run(text);
        if (!list.isArray()) throw std::runtime_error("the manifest is not a list of assets");
        // An entry is only written once it passes every check. A faulty entry ends the pass, but
        // the entries before it are kept. Entries are added or overwritten and never removed, so
        // an id dropped from the manifest stays known after a reload.
        for (std::size_t i = 0; i < list.size(); ++i) {
            platform::Dynamic e = list.at(i);
            platform::Dynamic id = e.get("id"), p = e.get("path"), t = e.get("type");
            if (!id.isString() || !p.isString() || !t.isString())
                throw std::runtime_error("entry " + std::to_string(i) + " is not {id, path, type}");
            auto assetType = assetTypeFromName(t.asString());
            if (!assetType) throw std::runtime_error("unknown asset type \"" + t.asString() + "\"");
            if (!safeRelative(p.asString()))
                throw std::runtime_error("path \"" + p.asString() + "\" of \"" + id.asString() +
                                         "\" leaves the program folder");
            if (embedded(id.asString())) continue;
            std::lock_guard lock(_tables);
            path[id.asString()] = (fs::path(_options.baseDir) / p.asString()).string();
            type[id.asString()] = *assetType;
        }
    } catch (const std::exception& e) {
        warn(e.what());
    }
}

std::optional<double> DefaultAssetLibrary::manifestTime() const {
    const std::string file = (fs::path(_options.baseDir) / MANIFEST).string();
    // Options.fileTime, when set, stands in for the file system's clock.
    if (_options.fileTime) return _options.fileTime(file);
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // Milliseconds since the file clock's epoch, compared only with earlier readings of the same
    // clock.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

void DefaultAssetLibrary::poll(std::int32_t nowMs) {
    if (!_timerStarted) return;
    // The first call after start only schedules the first check, one interval ahead.
    if (_nextTick == 0) _nextTick = nowMs + LIVE_RELOAD_MS;
    // The difference is taken in unsigned arithmetic and then read back as signed, so the test
    // stays right when the millisecond counter wraps. For example, with _nextTick 1500 and nowMs
    // 1400 the difference is -100 and the call returns.
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(nowMs) - static_cast<std::uint32_t>(_nextTick)) < 0)
        return;
    _nextTick = nowMs + LIVE_RELOAD_MS;
    checkLiveReload();
}

void DefaultAssetLibrary::checkLiveReload() {
    auto t = manifestTime();
    // Only a time later than the last one seen causes a reload; an unreadable time, or an earlier
    // one such as a restored backup, is ignored.
    if (!t || *t <= lastModified) return;
    lastModified = *t;
    loadManifest();
    if (onChange) onChange(*this, "change");
}

} // namespace game

namespace game {

namespace {

// The handler's side of a request: the data as the operation answered it.
template <class T>
std::function<void(std::any&)> handing(std::function<void(T)> handler) {
    // An empty handler drops the answer. A stored type other than T makes std::any_cast throw
    // std::bad_any_cast.
    return [handler = std::move(handler)](std::any& data) {
        if (handler) handler(std::any_cast<T>(std::move(data)));
    };
}

} // namespace

DefaultAssetLibrary::~DefaultAssetLibrary() {
    // Open requests may name this library: let the worker finish them and
    // drop what they answered, so nothing runs on a library that is gone.
    if (loading > loaded) {
        // loaded is set equal to loading so the counts stay balanced for the answers that were
        // dropped.
        workerThread.stop();
        workerThread.clear();
        loaded = loading;
    }
}

void DefaultAssetLibrary::_load(std::function<std::any()> get, std::function<void(std::any&)> handler) {
    // get runs on the worker thread. The returned callable runs later on the main thread, and
    // there any captured exception is rethrown to the code that delivers answers.
    workerThread.push([get = std::move(get), handler = std::move(handler)]() -> platform::WorkerThread::Answer {
        // Counted as finished on the main thread, whether it answered or raised.
        std::any data;
        std::exception_ptr error;
        try {
            data = get();
        } catch (...) {
            error = std::current_exception();
        }
        return [data = std::move(data), error, handler]() mutable {
            // loaded is counted before the rethrow, so a failed request still balances loading.
            ++loaded;
            if (error) std::rethrow_exception(error);
            if (handler) handler(data);
        };
    });
    // loading counts requests pushed and loaded counts answers run; _poll and the destructor
    // compare the two.
    ++loading;
}

void DefaultAssetLibrary::loadBitmapData(const std::string& id,
                                         std::function<void(std::shared_ptr<platform::BitmapData>)> handler) {
    _load([this, id] { return std::any(getBitmapData(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadBytes(const std::string& id,
                                    std::function<void(std::optional<std::vector<std::uint8_t>>)> handler) {
    _load([this, id] { return std::any(getBytes(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadFont(const std::string& id, std::function<void(std::optional<platform::Font>)> handler) {
    // The worker only passes the request along; the font is registered on
    // the main thread.
    _load([] { return std::any(); },
          [this, id, handler = std::move(handler)](std::any&) {
              // getFont runs here on the main thread, inside the delivered answer, rather than in
              // the worker's get.
              auto font = getFont(id);
              if (handler) handler(std::move(font));
          });
}

void DefaultAssetLibrary::loadMusic(const std::string& id,
                                    std::function<void(std::shared_ptr<platform::Sound>)> handler) {
    _load([this, id] { return std::any(getMusic(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadSound(const std::string& id,
                                    std::function<void(std::shared_ptr<platform::Sound>)> handler) {
    _load([this, id] { return std::any(getSound(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler) {
    _load([this, id] { return std::any(getText(id)); }, handing(std::move(handler)));
}

void DefaultAssetLibrary::_poll() {
    // The worker is started and answers are delivered only while requests are outstanding.
    if (loading > loaded) {
        workerThread.start();
        workerThread.deliver();
    }
    // The count is checked again after deliver, so the worker is stopped as soon as loaded has
    // caught up with loading.
    if (loading <= loaded) workerThread.stop();
}

} // namespace game
