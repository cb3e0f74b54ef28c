// Feeds arbitrary packs to the resource pack reader. The input is the pack
// before scrambling (header length, header text, body), so the fuzzer works
// on the header's grammar and the entries' ranges; the target scrambles it
// as the pack tool would. Loading must either throw gx::Error or give what
// the loader promises: an index within its size limit, one name for each
// asset, and every asset inside the body (ranges may share bytes).
#include "game/AssetLoader.h"
#include "game/Crypter.h"
#include "gx/GxError.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    std::uint64_t indexBytes = 0;
    if (file.size() >= 4) {
        std::uint32_t n = static_cast<std::uint32_t>(file[0]) | (static_cast<std::uint32_t>(file[1]) << 8) |
                          (static_cast<std::uint32_t>(file[2]) << 16) | (static_cast<std::uint32_t>(file[3]) << 24);
        indexBytes = n;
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
    if (size < 4 || indexBytes > game::AssetLoader::MAX_INDEX_BYTES || indexBytes > size - 4) std::abort();
    const std::uint64_t body = size - 4 - indexBytes;
    if (loader.getAssetNum() != static_cast<int>(loader.names().size())) std::abort();
    for (const auto& name : loader.names()) {
        if (!loader.has(name)) std::abort();
        const std::size_t length = loader.getBytes(name).size();
        if (length > body || loader.getText(name).size() != length) std::abort();
    }
    return 0;
}
