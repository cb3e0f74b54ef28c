#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

class Sound;

// The registry of asset libraries. An id is looked up in the library named
// before its first ':' ("lib:id"), else in the library "default".
class Assets {
public:
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static void unregisterLibrary(const std::string& name);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);

    static bool exists(const std::string& id);
    // The ids of one kind: those of the library "default" as they are, then
    // those of the other libraries as "lib:id", libraries by name.
    static std::vector<std::string> list(AssetType type);
    // Missing ids are reported on standard error (naming the id) and give nothing.
    static std::optional<std::vector<uint8_t>> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    // The Ogg asset decoded whole; a missing id is reported and gives nothing,
    // bytes that are not Ogg Vorbis raise an error naming the id.
    static std::shared_ptr<Sound> getSound(const std::string& id);
};

} // namespace platform
