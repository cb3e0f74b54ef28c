#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/EmbeddedAssets.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/system/WorkerThread.h"
#include "platform/text/FontRegistry.h"

namespace platform {
class BitmapData;
class Sound;
} // namespace platform

namespace game {

// The platform's asset types.
enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };
const char* assetTypeName(AssetType t);
std::optional<AssetType> assetTypeFromName(const std::string& name);

// The program's asset library ("default"): the assets compiled into the
// program plus the files a "manifest" beside it lists. An embedded id is
// never overridden by the manifest. Manifest paths must be relative and stay
// inside the program folder; only the listed type names are accepted.
class DefaultAssetLibrary final : public platform::AssetLibrary {
public:
    static constexpr int LIVE_RELOAD_MS = 2000;
    static inline const std::string MANIFEST = "manifest";

    struct Options {
        // Folder that manifest paths (and the manifest) are resolved in.
        std::string baseDir = ".";
        bool liveReload = false;
        bool registerFonts = true;
        // Test hooks: the embedded table and the manifest's modification time.
        std::optional<std::vector<EmbeddedAsset>> embedded;
        std::function<std::optional<double>(const std::string& path)> fileTime;
    };

    DefaultAssetLibrary() : DefaultAssetLibrary(Options()) {}
    explicit DefaultAssetLibrary(Options options);

    // Registers a new library as "default" (with "-livereload" in args).
    static std::shared_ptr<DefaultAssetLibrary> install(const std::vector<std::string>& args);
    // Registers the game's font files under baseDir with the text system;
    // what a text looks like depends on every font it can fall back on.
    static void registerFonts(const std::string& baseDir);

    // platform::AssetLibrary: any id that has a type.
    bool exists(const std::string& id) const override { return exists(id, std::nullopt); }
    std::optional<std::vector<std::uint8_t>> getBytes(const std::string& id) override;
    // The ids of one kind, by the same rules, for the platform's listing.
    std::vector<std::string> list(platform::AssetType type) const override;

    bool exists(const std::string& id, std::optional<AssetType> type) const;
    std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) const;
    std::optional<std::string> getPath(const std::string& id) const;
    std::optional<AssetType> typeOf(const std::string& id) const;
    bool isLocal(const std::string&, std::optional<AssetType> = std::nullopt) const { return true; }
    // A new bitmap decoded from the asset; none for an unknown id.
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id);
    std::shared_ptr<platform::Sound> getSound(const std::string& id);
    std::shared_ptr<platform::Sound> getMusic(const std::string& id) { return getSound(id); }
    // Registers the font file (or embedded font) and answers it.
    std::optional<platform::Font> getFont(const std::string& id);
    void unload() {}

    // Asynchronous forms of the operations above, on the same lookups: the
    // worker thread runs the synchronous form and the handler gets its
    // answer on the main thread, inside _poll(). An error the operation
    // raises (a damaged picture, say) is raised by _poll() on the main
    // thread instead, and the handler is not called. Fonts are registered
    // with the text system, which belongs to the main thread: that part of
    // loadFont runs inside _poll().
    void loadBitmapData(const std::string& id, std::function<void(std::shared_ptr<platform::BitmapData>)> handler);
    void loadBytes(const std::string& id, std::function<void(std::optional<std::vector<std::uint8_t>>)> handler);
    void loadFont(const std::string& id, std::function<void(std::optional<platform::Font>)> handler);
    void loadMusic(const std::string& id, std::function<void(std::shared_ptr<platform::Sound>)> handler);
    void loadSound(const std::string& id, std::function<void(std::shared_ptr<platform::Sound>)> handler);
    // The bytes read as UTF-8, or none.
    void loadText(const std::string& id, std::function<void(std::optional<std::string>)> handler);
    // Queues one request for the worker.
    void _load(std::function<std::any()> get, std::function<void(std::any&)> handler);

    // Requests finished and started.
    static inline std::int32_t loaded = 0;
    static inline std::int32_t loading = 0;
    // The worker: runs the requests in order, and keeps what each answered
    // (or raised) for _poll(). It finishes the requests queued before the
    // program ends.
    static inline platform::WorkerThread workerThread;
    // Once a frame on the main thread: starts the worker while requests are
    // open, hands finished ones to their handlers, and ends the worker once
    // none is open.
    static void _poll();

    ~DefaultAssetLibrary() override;

    // Reads the manifest; problems are traced as warnings, never thrown.
    void loadManifest();
    // The live-reload check; runs at most every LIVE_RELOAD_MS of nowMs.
    void poll(std::int32_t nowMs);
    // Called with "change" after a live reload read the manifest again.
    std::function<void(DefaultAssetLibrary&, const std::string&)> onChange;

private:
    struct FileEntry {
        std::string path;  // resolved under baseDir
    };
    const EmbeddedAsset* embedded(const std::string& id) const;
    std::optional<double> manifestTime() const;
    void checkLiveReload();

    // The id tables are read by the worker while live reload may add to them.
    mutable std::mutex _tables;
    Options _options;
    std::vector<EmbeddedAsset> _embeddedTable;
    std::map<std::string, const EmbeddedAsset*> className;
    std::map<std::string, std::string> path;
    std::map<std::string, AssetType> type;
    double lastModified = 0;
    std::int32_t _nextTick = 0;
    bool _timerStarted = false;
};

} // namespace game
