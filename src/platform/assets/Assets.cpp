/*
 * Keeps asset libraries by name in one map created on first use, and sends each id to one of them.
 * resolve picks the library from the id's prefix or falls back to the library "default", and the
 * getters ask that library and report a miss on standard error. Registering a name again replaces
 * its library. The map is ordered by name, so list gives the other libraries' ids in name order
 * after those of "default".
 */
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"
#include "platform/system/Report.h"

#include <cstdio>
#include <map>

namespace platform {

namespace {
std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> libs;
    return libs;
}

// Splits "lib:id" into the library and the id within it.
std::pair<std::shared_ptr<AssetLibrary>, std::string> resolve(const std::string& id) {
    // Only a prefix that names a registered library is cut off: with "ui" registered, "ui:logo"
    // gives library ui and id "logo"; with no "c" registered, "c:/x" is looked up whole in
    // "default". With no default library the pointer is null, which the callers treat as a miss.
    auto colon = id.find(':');
    if (colon != std::string::npos) {
        auto it = libraries().find(id.substr(0, colon));
        if (it != libraries().end()) return {it->second, id.substr(colon + 1)};
    }
    auto it = libraries().find("default");
    return {it == libraries().end() ? nullptr : it->second, id};
}

void reportMissing(const std::string& kind, const std::string& id) {
    report("Assets", "There is no " + kind + " asset with an ID of \"" + id + "\"");
}
} // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    libraries()[name] = std::move(library);
}

void Assets::unregisterLibrary(const std::string& name) { libraries().erase(name); }

std::vector<std::string> Assets::list(AssetType type) {
    std::vector<std::string> out;
    auto def = libraries().find("default");
    // A null entry is skipped, so a name registered with null lists nothing.
    if (def != libraries().end() && def->second) out = def->second->list(type);
    for (const auto& [name, lib] : libraries()) {
        if (name == "default" || !lib) continue;
        for (const auto& id : lib->list(type)) out.push_back(name + ":" + id);
    }
    return out;
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = libraries().find(name);
    return it == libraries().end() ? nullptr : it->second;
}

bool Assets::exists(const std::string& id) {
    auto [lib, local] = resolve(id);
    return lib && lib->exists(local);
}

std::optional<std::vector<uint8_t>> Assets::getBytes(const std::string& id) {
    auto [lib, local] = resolve(id);
    std::optional<std::vector<uint8_t>> r;
    if (lib) r = lib->getBytes(local);
    if (!r) reportMissing("binary", id);
    return r;
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto [lib, local] = resolve(id);
    std::optional<std::string> r;
    if (lib) r = lib->getText(local);
    if (!r) reportMissing("text", id);
    return r;
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    auto [lib, local] = resolve(id);
    std::optional<std::vector<uint8_t>> r;
    if (lib) r = lib->getBytes(local);
    if (!r) {
        reportMissing("sound", id);
        return nullptr;
    }
    return Sound::fromBytes(*r, id);
}

} // namespace platform
