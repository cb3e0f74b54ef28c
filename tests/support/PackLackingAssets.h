#pragma once
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "game/AssetError.h"
#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "gx/GxError.h"

namespace testsupport {

// The game's own pack, less the assets named in `lacking` (or every picture
// or every sound); it answers for them as the pack reader does for an asset
// the pack does not hold. Reading one named in `outOfMemory` throws
// std::bad_alloc, a fault that is no missing asset.
class PackLackingAssets : public game::AssetLoader {
public:
    explicit PackLackingAssets(std::shared_ptr<game::AssetLoader> real) : _real(std::move(real)) {}
    std::set<std::string> lacking;
    std::set<std::string> outOfMemory;
    bool noPictures = false;
    bool noSounds = false;

    gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name) override {
        if (noPictures) refuse(name);
        check(name);
        return _real->getBitmapData(name);
    }
    std::shared_ptr<platform::Sound> getSound(const std::string& name) override {
        if (noSounds) refuse(name);
        check(name);
        return _real->getSound(name);
    }
    std::string getText(const std::string& name) override {
        check(name);
        return _real->getText(name);
    }
    bool has(const std::string& name) const override { return !lacking.count(name) && _real->has(name); }

private:
    void check(const std::string& name) const {
        if (outOfMemory.count(name)) throw std::bad_alloc();
        if (lacking.count(name)) refuse(name);
    }
    [[noreturn]] static void refuse(const std::string& name) {
        throw game::AssetError("The resource pack \"damaged.dat\" has no asset \"" + name + "\"");
    }
    std::shared_ptr<game::AssetLoader> _real;
};

// Puts a PackLackingAssets in front of the pack in use while it lives.
class UsePackLackingAssets {
public:
    UsePackLackingAssets()
        : _real(game::MyAssets::currentLoader()), pack(std::make_shared<PackLackingAssets>(_real)) {
        game::MyAssets::setLoader(pack);
    }
    ~UsePackLackingAssets() { game::MyAssets::setLoader(_real); }
    UsePackLackingAssets(const UsePackLackingAssets&) = delete;
    UsePackLackingAssets& operator=(const UsePackLackingAssets&) = delete;

private:
    std::shared_ptr<game::AssetLoader> _real;

public:
    const std::shared_ptr<PackLackingAssets> pack;
};

} // namespace testsupport
