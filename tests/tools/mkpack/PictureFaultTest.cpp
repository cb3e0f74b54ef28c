#include "PackWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/BitmapData.h"

namespace {

// A signature, a 1 x 1 header and a text chunk claiming 2^31-1 bytes that
// the file does not have, for which libpng, let through, takes 2 GB.
const std::vector<uint8_t> kTextClaims2G = {
    0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,   'I',  'H',
    'D',  'R',  0,    0,    0,    1,    0,    0,    0,    1,    8,    6,    0,    0,
    0,    0x1F, 0x15, 0xC4, 0x89, 0x7F, 0xFF, 0xFF, 0xFF, 't',  'E',  'X',  't'};

} // namespace

// The pack refuses what the game's decoder would refuse, naming the asset and
// the reason, and lets a sound picture through.
TEST(PictureFault, PicturesTheGameCannotDecodeAreNamedWithTheReason) {
    platform::BitmapData picture(3, 2, true, 0xFF204060);
    const std::vector<uint8_t> good = picture.encodePNG();
    std::vector<uint8_t> cut = good;
    cut.resize(good.size() - 20);
    std::vector<uint8_t> wide = good;  // the header says 20000 pixels wide
    wide[16] = 0;
    wide[17] = 0;
    wide[18] = 0x4E;
    wide[19] = 0x20;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string fault;
    } cases[] = {
        {"sound", good, ""},
        {"text chunk claiming 2 GB",
         kTextClaims2G,
         "Could not decode picture bg_title: the picture is damaged (chunk tEXt claims 2147483647 bytes, more than "
         "the file holds)"},
        {"cut short", cut, "Could not decode picture bg_title: the picture is damaged (chunk IDAT claims"},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, "Could not decode picture bg_title: the picture is damaged (not a PNG file)"},
        {"too wide", wide, "Picture too large: bg_title (20000 x 2)"},
    };
    ASSERT_EQ(kTextClaims2G.size(), 41u);
    for (const auto& c : cases) {
        const std::string fault = mkpack::pictureFault("bg_title", c.bytes);
        if (c.fault.empty())
            EXPECT_EQ(fault, "") << c.what;
        else
            EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.what << ": " << fault;
    }
}

// The pack's build stops on such a picture: mkpack itself fails, names the
// asset, its file and the reason, and leaves no pack behind; with sound
// pictures only, it writes the pack.
TEST(PictureFault, PackingFailsOnAPictureTheGameCannotDecode) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mkpack-picture-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto put = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (dir / name).string();
    };
    // The tool is built beside this program, in the build's tools folder.
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "tools" / "mkpack";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string good = put("good.png", platform::BitmapData(3, 2, true, 0xFF204060).encodePNG());
    const std::string bad = put("bad.png", kTextClaims2G);
    const struct {
        const char* what;
        std::string list;
        int status;
        std::string says;
    } cases[] = {
        {"sound pictures", "bg_title\tIMAGE\t" + good + "\n", 0, ""},
        {"one damaged picture",
         "bg_title\tIMAGE\t" + good + "\nbg_broken\tIMAGE\t" + bad + "\n",
         1,
         "mkpack: Could not decode picture bg_broken: the picture is damaged (chunk tEXt claims 2147483647 bytes, "
         "more than the file holds) (file \"" + bad + "\")\nmkpack: 1 picture(s) the game cannot decode\n"},
    };
    for (const auto& c : cases) {
        const fs::path list = put("pack.list", std::vector<uint8_t>(c.list.begin(), c.list.end()));
        const fs::path pack = dir / "Resource.dat", err = dir / "err.txt";
        fs::remove(pack);
        const std::string command = "'" + tool.string() + "' pack '" + list.string() + "' '" +
                                    pack.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.what;
        std::ifstream errIn(err);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errIn), {}), c.says) << c.what;
        EXPECT_EQ(fs::exists(pack), c.status == 0) << c.what;
    }
    fs::remove_all(dir);
}
