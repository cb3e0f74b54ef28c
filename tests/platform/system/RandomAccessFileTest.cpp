// A file read at any place: why it cannot be opened, and the digest that
// tells a file touched from a file written with other bytes.
#include "platform/system/RandomAccessFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/PlatformError.h"
#include "support/ErrorText.h"

using platform::RandomAccessFile;

namespace {

std::filesystem::path ownFolder(const char* what) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void putBytes(const std::filesystem::path& to, const std::vector<char>& bytes) {
    std::ofstream(to, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(RandomAccessFile, APathThatCannotBeOpenedSaysWhy) {
    const auto dir = ownFolder("raf-open");
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {(dir / "missing.dat").string(), "No such file or directory"},
        {dir.string(), "it is a folder, not a file"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { RandomAccessFile::open(c.path); }), "Cannot open \"" + c.path + "\": " + c.why);
    std::filesystem::remove_all(dir);
}

// Files larger than one piece of the digest's reading, so that the pieces
// are joined right, and a file touched between two pieces gives none.
TEST(RandomAccessFile, TheDigestStaysOverANewTimeAndMovesWithTheBytes) {
    const auto dir = ownFolder("raf-digest");
    const auto file = dir / "pack.dat";
    std::vector<char> bytes((3u << 20) + 17);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 20));
    putBytes(file, bytes);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    const auto f = RandomAccessFile::open(file.string());
    RandomAccessFile::Stamp at;
    const auto opened = f->digest(at);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(at.sameContentStamp(f->opened()));
    EXPECT_FALSE(f->changed());

    // Touched: a new time over the same bytes.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(f->describeChange(), "it was written again");
    RandomAccessFile::Stamp touched;
    EXPECT_EQ(f->digest(touched), opened);
    EXPECT_FALSE(touched.sameContentStamp(f->opened()));
    EXPECT_FALSE(f->changed(touched));

    // One byte in the second piece turned over, in place.
    bytes[(1u << 20) + 5] ^= 1;
    putBytes(file, bytes);
    RandomAccessFile::Stamp written;
    const auto other = f->digest(written);
    ASSERT_TRUE(other);
    EXPECT_NE(*other, *opened);

    // Touched while it is read, between two pieces: the bytes may be of two
    // writes, so there is no digest.
    std::vector<std::uint64_t> pieces;
    EXPECT_FALSE(f->digest(written, [&](std::uint64_t done) {
        pieces.push_back(done);
        if (done == (1u << 20))
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
    }));
    EXPECT_EQ(pieces, (std::vector<std::uint64_t>{0, 1u << 20, 2u << 20, 3u << 20}));
    EXPECT_EQ(f->digest(written), other);
    std::filesystem::remove_all(dir);
}
