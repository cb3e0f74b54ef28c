// Feeds arbitrary packs to the resource pack reader. The input is the pack
// before scrambling (header length, header text, body), so the fuzzer works
// on the header's grammar and the entries' ranges; the target scrambles it
// as the pack tool would. Loading must either succeed with every asset
// inside the body or throw gx::Error.
#include "game/AssetLoader.h"
#include "game/Crypter.h"
#include "gx/GxError.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    if (file.size() >= 4) {
        std::uint32_t n = static_cast<std::uint32_t>(file[0]) | (static_cast<std::uint32_t>(file[1]) << 8) |
                          (static_cast<std::uint32_t>(file[2]) << 16) | (static_cast<std::uint32_t>(file[3]) << 24);
        n = static_cast<std::uint32_t>(game::Crypter::encrypt(static_cast<std::int32_t>(n)));
        for (int i = 0; i < 4; ++i) file[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
        game::Crypter::scrambleBytes(file.data() + 4, file.size() - 4);
    }
    game::AssetLoader loader;
    try {
        loader.loadBytes(std::move(file), "fuzz.dat");
    } catch (const gx::Error&) {
        return 0;
    }
    std::size_t total = 0;
    for (const auto& name : loader.names()) total += loader.getBytes(name).size() + loader.getText(name).size();
    if (total > 2 * size) std::abort();
    return 0;
}
