/*
 * Pins down the byte layout of a message frame and how a stream of reads is cut back into
 * payloads. A frame is a start byte, a byte telling how many length bytes follow, the big-endian
 * length, the payload and two end bytes. Bytes of an unfinished frame travel from one read to the
 * next in a buffer that the caller owns, so a stream must keep using the same buffer.
 */
#include "log_capture.h"
#include "utils/net/c_bytes.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using Bytes = std::vector<uint8_t>;

// One simulated connection: oldData must live as long as the stream, since each feed continues
// from what the last one left there.
struct Receiver {
    Bytes oldData;
    std::vector<Bytes> payloads;
    void feed(const Bytes& bytes) {
        CBytes::S_RecvCuttingBytes(bytes, bytes.size(), oldData, [this](Bytes p) { payloads.push_back(std::move(p)); });
    }
};

TEST(FramingTest, FramesComeOutExactly) {
    // The length 4 counts the two leading numbers as well as 'a' and 'b'.
    EXPECT_EQ(CBytes::S_MessageSerialize(6, 3, std::string_view("ab")),
              (Bytes{0xD2, 0xD3, 4, 6, 3, 'a', 'b', 0xC9, 0xC8}));
    // 255 is the largest payload that fits one length byte. 256 needs two, written high byte first
    // as 1, 0, and the second frame byte rises from 0xD3 to 0xD4.
    Bytes p255(255, 1), p256(256, 1);
    Bytes f255 = CBytes::S_MessageSerialize(
        std::span<const uint8_t>(p255).size() ? std::string_view(reinterpret_cast<const char*>(p255.data()), 255) : "");
    EXPECT_EQ(f255[1], 0xD3);
    EXPECT_EQ(f255[2], 0xFF);
    Bytes f256 = CBytes::S_MessageSerialize(std::string_view(reinterpret_cast<const char*>(p256.data()), 256));
    EXPECT_EQ((Bytes{f256[1], f256[2], f256[3]}), (Bytes{0xD4, 1, 0}));
    // With no payload there is no length byte either: 0xD2 in second place means zero of them.
    EXPECT_EQ(CBytes::S_MessageSerialize(""), (Bytes{0xD2, 0xD2, 0xC9, 0xC8}));
    EXPECT_FALSE(CBytes::S_L3BytesIsSerialize(Bytes{0xD2, 0xD2, 0xC9, 0xC8}));
    EXPECT_TRUE(CBytes::S_L3BytesIsSerialize(Bytes{0xD2, 0xDB, 0, 0, 0xC9, 0xC8}));
}

TEST(FramingTest, CuttingAcrossReads) {
    testing::CapturedLog log;
    Bytes a = CBytes::S_MessageSerialize(1, 2, std::string_view("first"));
    Bytes b = CBytes::S_MessageSerialize(1, 3, std::string_view("second"));
    Receiver together;
    Bytes both = a;
    both.insert(both.end(), b.begin(), b.end());
    together.feed(both);
    ASSERT_EQ(together.payloads.size(), 2u);
    // Index 1 is the second leading number, so payloads arrive with both numbers still in front of
    // the text.
    EXPECT_EQ(together.payloads[1][1], 3);

    // The frame is 12 bytes long. The cuts fall before the length byte and after the first letter,
    // so both an incomplete header and an incomplete payload have to wait.
    Receiver split;
    split.feed(Bytes(a.begin(), a.begin() + 2));
    EXPECT_EQ(split.oldData.size(), 2u);
    split.feed(Bytes(a.begin() + 2, a.begin() + 6));
    EXPECT_TRUE(split.payloads.empty());
    split.feed(Bytes(a.begin() + 6, a.end()));
    ASSERT_EQ(split.payloads.size(), 1u);
    EXPECT_TRUE(split.oldData.empty());

    Receiver oneByte;
    for (uint8_t byte : a) oneByte.feed(Bytes{byte});
    EXPECT_EQ(oneByte.payloads.size(), 1u);

    Receiver shortRead;
    // Five payload bytes are announced and one has come, so all four bytes are kept.
    shortRead.feed(Bytes{0xD2, 0xD3, 5, 6});
    EXPECT_EQ(shortRead.oldData.size(), 4u);
    EXPECT_GE(log.count("TCP接收到错误的消息"), 1);
}

TEST(FramingTest, MalformedInputIsDropped) {
    testing::CapturedLog log;
    Bytes good = CBytes::S_MessageSerialize(1, 2, std::string_view("ok"));
    Receiver wrongStart;
    wrongStart.feed(Bytes{0x00, 0xD3, 1, 1, 0xC9, 0xC8});
    EXPECT_TRUE(wrongStart.payloads.empty());
    EXPECT_TRUE(wrongStart.oldData.empty());
    EXPECT_EQ(log.count("协议开头对不上"), 1);

    // The end bytes are swapped, and the good frame behind them in the same read is lost too.
    Receiver wrongEnd;
    Bytes bad = good;
    std::swap(bad[bad.size() - 1], bad[bad.size() - 2]);
    bad.insert(bad.end(), good.begin(), good.end());
    wrongEnd.feed(bad);
    EXPECT_TRUE(wrongEnd.payloads.empty());
    EXPECT_EQ(log.count("协议结束对不上"), 1);
    wrongEnd.feed(good); // the stream resynchronises on the next read
    EXPECT_EQ(wrongEnd.payloads.size(), 1u);

    Receiver huge;
    // 0xD6 is four above 0xD2, so four length bytes follow.
    huge.feed(Bytes{0xD2, 0xD6, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
    EXPECT_TRUE(huge.oldData.empty()); // an announced 4 GiB payload is refused, not awaited
    Receiver failingHandler;
    Bytes two = good;
    two.insert(two.end(), good.begin(), good.end());
    int delivered = 0;
    // An exception from the handler neither escapes nor stops the second frame from being
    // delivered.
    CBytes::S_RecvCuttingBytes(two, two.size(), failingHandler.oldData, [&](Bytes) {
        if (++delivered == 1) throw std::runtime_error("boom");
    });
    EXPECT_EQ(delivered, 2);
}

} // namespace
} // namespace pellomar
