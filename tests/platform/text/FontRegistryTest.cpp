// Font files reach the text system once each, whatever path names them.
#include "platform/system/PlatformError.h"
#include "platform/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Faces the text system holds from added files.
int addedFaces() {
    // The registry's context gives the font map's fontconfig configuration, and the faces in its
    // application set are counted; a null set counts as none.
    PangoContext* ctx = platform::FontRegistry::context(false);
    FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(pango_context_get_font_map(ctx)));
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set ? set->nfont : 0;
}

// Each test gets a fresh temporary folder holding one font file, a symlink to it and an empty font
// root, so the application set holds only the faces the test adds.
struct FontSpellingsTest : ::testing::Test {
    // A folder of its own: ctest runs the tests of this suite side by side.
    fs::path dir = madeFolder();
    // Declared after dir, so dir is already made when this path is built from it.
    fs::path file = dir / "fonts" / "f.ttf";

    static fs::path madeFolder() {
        std::string tmpl = (fs::absolute(fs::path(testing::TempDir())) / "font-spellings-XXXXXX").string();
        // mkdtemp replaces the trailing X's in the buffer in place, so the returned string is the
        // folder it made.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        return tmpl;
    }

    void SetUp() override {
        fs::create_directories(dir / "fonts" / "sub");
        fs::create_directories(dir / "no-fonts");
        fs::copy_file(fs::path(GX_GAME_EXE).parent_path() / "assets/fonts/arial.ttf", file);
        fs::create_symlink(file, dir / "link.ttf");
        // The registry is reset before its asset root is moved, and again in TearDown, so no fonts
        // carry from one test to the next.
        platform::FontRegistry::reset();
        // No built-in fonts: only what the test adds.
        platform::FontRegistry::setAssetRoot((dir / "no-fonts").string());
    }
    void TearDown() override {
        platform::FontRegistry::reset();
        fs::remove_all(dir);
    }
};

TEST_F(FontSpellingsTest, AFileUnderManySpellingsIsAddedOnce) {
    const std::string relative = fs::relative(file).string();
    const std::vector<std::string> spellings = {
        file.string(),
        (dir / "fonts" / "." / "f.ttf").string(),
        (dir / "fonts" / "sub" / ".." / "f.ttf").string(),
        relative,
        "./" + relative,
        (dir / "link.ttf").string(),
    };
    platform::FontRegistry::addFile(spellings[0], "spelling 0");
    const int faces = addedFaces();
    ASSERT_GT(faces, 0);
    // The first spelling adds the faces; each later one ('.', 'sub/..', relative to the working
    // folder, a leading './', the symlink) must add none yet still register its own font name.
    for (size_t i = 1; i < spellings.size(); ++i) {
        SCOPED_TRACE(spellings[i]);
        const auto font = platform::FontRegistry::addFile(spellings[i], "spelling " + std::to_string(i));
        EXPECT_EQ(font.fontName, "spelling " + std::to_string(i));
        EXPECT_EQ(addedFaces(), faces);
        // Every name given lays out with the file's family.
        EXPECT_EQ(platform::FontRegistry::family(font.fontName), platform::FontRegistry::family("spelling 0"));
    }
    EXPECT_EQ(platform::FontRegistry::family("spelling 0"), "DejaVu Sans");
}

TEST_F(FontSpellingsTest, AFileThatIsNoFontIsRefusedByTheNameItWasGiven) {
    // A real font is added first, so a face count above zero shows that the refused file adds
    // nothing.
    platform::FontRegistry::addFile(file.string());
    const int faces = addedFaces();
    std::ofstream(dir / "fonts" / "not-a-font.ttf") << "plain text, no font";
    const std::string given = (dir / "fonts" / "sub" / ".." / "not-a-font.ttf").string();
    // Tried twice: the second attempt must also be refused, with the same quoted name as given,
    // not its normalised form.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            platform::FontRegistry::addFile(given, "broken");
            ADD_FAILURE() << "a text file was taken for a font";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + given + "\""), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(addedFaces(), faces);
    EXPECT_FALSE(platform::FontRegistry::hasFont("broken"));
}

} // namespace
