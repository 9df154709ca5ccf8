/*
 * Checks wholeAsItsKind, which judges from a name and the bytes on disk whether a file is complete
 * for its kind. Small builders make minimal MP4, RIFF and PNG data, and a table sets whole files
 * beside cut, padded or replaced ones. Every case is written to the same path, so the kind can
 * come only from the name passed in.
 */
#include "content/router/file_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// A box starts with its size as four big-endian bytes, counting the 8 header bytes: a payload of
// 24 gives 32. The type must be four letters long for that size to hold.
std::string box(const std::string& type, std::size_t payload) {
    const std::size_t size = payload + 8;
    std::string b{static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
                  static_cast<char>(size)};
    return b + type + std::string(payload, 'x');
}

// The RIFF length is little-endian and counts the four letters of form plus the data, so told = 40
// is stored as 44. Passing told apart from payload lets a header promise more than follows.
std::string riff(const std::string& form, std::size_t payload, std::size_t told) {
    const std::uint32_t n = static_cast<std::uint32_t>(told + 4);
    std::string b = "RIFF";
    for (int i = 0; i < 4; ++i) b += static_cast<char>((n >> (8 * i)) & 0xFF);
    return b + form + std::string(payload, 'd');
}

const std::string kPngStart("\x89PNG\r\n\x1a\n", 8);
// The explicit length is needed because the text begins with zero bytes, where a plain C string
// would end at once.
const std::string kPngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
const std::string kErrorPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";
const std::string kErrorReply = R"({"error":500,"msg":"服务器繁忙","data":null})";

TEST(MediaChecks, AFileIsKeptOnlyWhenItIsWholeAsItsKind) {
    // The boxes take 32 + 108 + 5008 = 5148 bytes. Half of that, 2574, keeps ftyp and moov intact
    // but leaves mdat 2434 of its 5008 bytes, so only the size of the last box gives the cut away.
    const std::string mp4 = box("ftyp", 24) + box("moov", 100) + box("mdat", 5000);
    const std::string wav = riff("WAVE", 40, 40);
    // Cutting 5 bytes removes the checksum and the D of IEND, so a good start alone doesn't pass.
    const std::string png = kPngStart + std::string(30, 'p') + kPngEnd;
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    // Extensions match in either case, as clip.MOV shows, and an MP3 may begin with an ID3 tag or
    // directly with a frame.
    const Case cases[] = {
        {"main.mp4", mp4, true},
        {"main.mp4", mp4.substr(0, mp4.size() / 2), false}, // the first half, whole as far as HTTP went
        {"main.mp4", mp4 + "tail", false},
        {"main.mp4", kErrorPage, false},
        {"main.mp4", kErrorReply, false},
        {"main.mp4", "", false},
        {"clip.MOV", box("wide", 0) + box("mdat", 10), true},
        {"song.mp3", "ID3\x04" + std::string(100, 's'), true},
        {"song.mp3", "\xFF\xFB\x90\x00" + std::string(100, 's'), true},
        {"song.mp3", kErrorPage, false},
        {"beat.wav", wav, true},
        {"beat.wav", wav.substr(0, 30), false},
        {"star.png", png, true},
        {"star.png", png.substr(0, png.size() - 5), false},
        {"star.png", kErrorReply, false},
        {"photo.jpg", "\xFF\xD8\xFF\xE0" + std::string(20, 'j'), true},
        {"photo.jpeg", kErrorPage, false},
        {"star.svg",
         R"(<?xml version="1.0"?><!-- a star --><svg viewBox="0 0 10 10"><path d="M0 0"/></svg>)"
         "\n",
         true},
        {"star.svg", R"(<svg viewBox="0 0 10 10"/>)", true},
        {"star.svg", R"(<svg viewBox="0 0 10 10"><path d="M0 0 L5 )", false},
        {"star.svg", kErrorPage, false},
        {"game.json", R"({"data":[1,2,3]})", true},
        {"game.json", R"({"data":[1,2,)", false},
        {"game.json", kErrorPage, false},
        {"notes.txt", kErrorPage, true}, // a kind no check knows is taken as it is
    };
    const fs::path folder = fs::temp_directory_path() / ("pellomar-media-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        const fs::path path = folder / "file";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the check reads them.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(wholeAsItsKind(c.name, path.string()), c.whole) << c.name << " of " << c.bytes.size() << " bytes";
    }
    EXPECT_FALSE(wholeAsItsKind("main.mp4", (folder / "missing").string()));
    fs::remove_all(folder);
}

} // namespace
} // namespace pellomar
