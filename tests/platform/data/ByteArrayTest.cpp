/*
 * Checks that ByteArray reads in both byte orders and that a failed read leaves position
 * untouched. It also checks that compress and uncompress round-trip, while a capped, truncated or
 * non-zlib stream throws platform::Error.
 */
#include <gtest/gtest.h>

#include "platform/data/ByteArray.h"
#include "platform/data/EOFError.h"

using platform::ByteArray;

TEST(ByteArray, ReadsLittleAndBigEndianAndRefusesReadsPastTheEnd) {
    ByteArray b(std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    b.endian = ByteArray::Endian::LittleEndian;
    EXPECT_EQ(b.readUnsignedInt(), 0x04030201u);
    // Only bytes 5 and 6 remain, two short of a 4-byte read.
    EXPECT_THROW(b.readUnsignedInt(), platform::EOFError);
    EXPECT_EQ(b.position, 4u);  // a failed read moves nothing
    EXPECT_EQ(b.readUnsignedByte(), 0x05);
    b.position = 0;
    b.endian = ByteArray::Endian::BigEndian;
    EXPECT_EQ(b.readUnsignedInt(), 0x01020304u);
}

TEST(ByteArray, UncompressRoundTripsAndRefusesDamagedOrOversizedStreams) {
    std::vector<uint8_t> plain(10000);
    // i * 7 wraps modulo 256, giving a varied but repeating pattern.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    ByteArray b(plain);
    b.compress();
    ByteArray packed = b;
    b.uncompress();
    EXPECT_EQ(b.data(), plain);
    EXPECT_EQ(b.position, 0u);

    ByteArray capped = packed;
    // The cap of 9999 bytes is one below the 10000 bytes the stream inflates to.
    EXPECT_THROW(capped.uncompress(9999), platform::Error);
    EXPECT_EQ(capped.data(), packed.data());  // unchanged after a failure

    ByteArray truncated = packed;
    truncated.setLength(packed.length() / 2);
    EXPECT_THROW(truncated.uncompress(), platform::Error);

    ByteArray garbage = ByteArray::fromString("not a zlib stream");
    try {
        garbage.uncompress();
        FAIL() << "garbage inflated";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("zlib"), std::string::npos) << e.what();
    }
}
