// The flood fills on small pictures drawn as text: '.' white, '#' black line, ' ' transparent, 'r' red, 'b' blue.
#include "games/puzzles/texture_flood_fill.h"

#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Checks the flood fills on small RGBA buffers that are written and compared as rows of text.
// Picture turns the rows into bytes, passes each fill on with its start converted from the
// top-left count to the buffer's bottom-first rows, and turns the bytes back into text for the
// comparison. The last test goes through a Texture instead and also watches its version.
const std::map<char, Rgba8> kInk = {{'.', {255, 255, 255, 255}}, {'#', {0, 0, 0, 255}}, {' ', {0, 0, 0, 0}},
                                    {'r', {255, 0, 0, 255}},     {'b', {0, 0, 255, 255}}};

/// A picture from rows written top first; the pixels are kept bottom row first.
struct Picture {
    // The width comes from the first row alone, so there must be at least one row and no later row
    // may be shorter, or the loop below reads past its end.
    explicit Picture(std::vector<std::string> rows) : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())) {
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Turns the picture over: with three rows, buffer row 0 is read from rows[2]. A
                // character that is not in kInk makes at() throw.
                const Rgba8 c = kInk.at(rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)]);
                // Four bytes a pixel, row after row: in a picture 4 wide, x 1 and y 1 start at
                // byte (1 * 4 + 1) * 4 = 20.
                std::copy(c.begin(), c.end(), pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
            }
    }
    std::vector<std::string> rows() const {
        // A pixel whose colour matches no ink stays '?', so a half-written or mixed colour shows
        // up in the comparison.
        std::vector<std::string> out(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '?'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (const auto& [name, c] : kInk)
                    if (std::equal(c.begin(), c.end(), pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4))
                        out[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)] = name;
        return out;
    }
    /// (x, y) counted from the top left, as the rows are written.
    void area(int x, int y, char fill) { FloodFill::area(pixels, width, height, x, height - 1 - y, kInk.at(fill)); }
    void border(int x, int y, char fill, char edge) {
        FloodFill::border(pixels, width, height, x, height - 1 - y, kInk.at(fill), kInk.at(edge));
    }
    int width, height;
    std::vector<std::uint8_t> pixels;
};

// The fill steps only to side neighbours: in the corner case the white cell at the bottom right
// touches the region diagonally and stays white. Colour alone decides, so black lines and
// transparent cells fill as white does.
TEST(FloodFillTest, AreaFillsTheConnectedRegionOfTheStartColourOnly) {
    const struct {
        const char* what;
        std::vector<std::string> before;
        int x, y;
        char fill;
        std::vector<std::string> after;
    } cases[] = {
        {"a region closed by lines", {"#####", "#..#.", "#..#.", "#####"}, 1, 1, 'r', {"#####", "#rr#.", "#rr#.", "#####"}},
        {"regions touching at a corner stay apart", {"..#", "..#", "##."}, 0, 0, 'r', {"rr#", "rr#", "##."}},
        {"up to the picture's edge", {"....", "...."}, 3, 1, 'b', {"bbbb", "bbbb"}},
        {"a line recolours the connected line", {"#.#", "###", "..."}, 0, 0, 'r', {"r.r", "rrr", "..."}},
        {"the transparent region fills like any colour", {"  #", " ##", "###"}, 0, 0, 'r', {"rr#", "r##", "###"}},
        {"a fill with the start colour changes nothing", {"#..", "..."}, 1, 0, '.', {"#..", "..."}},
        {"a winding region through a queue", {".#...", ".#.#.", ".#.#.", "...#."}, 0, 0, 'b',
         {"b#bbb", "b#b#b", "b#b#b", "bbb#b"}},
    };
    for (const auto& c : cases) {
        Picture p(c.before);
        p.area(c.x, c.y, c.fill);
        EXPECT_EQ(p.rows(), c.after) << c.what;
    }
}

TEST(FloodFillTest, AStartOutsideThePictureChangesNothing) {
    // One start beyond each side of a picture 3 by 2. After the turn in Picture, y 2 becomes
    // buffer row -1 and y -1 becomes row 2, so both ends of the row range are tried.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        Picture p({"...", "..."});
        p.area(x, y, 'r');
        p.border(x, y, 'r', '#');
        EXPECT_EQ(p.rows(), (std::vector<std::string>{"...", "..."})) << x << ", " << y;
    }
    // Eight bytes hold two pixels, while the 3 by 3 size passed below would need 36.
    std::vector<std::uint8_t> short_(8, 0);
    FloodFill::area(short_, 3, 3, 0, 0, {1, 2, 3, 4}); // a buffer smaller than its size says is left alone
    EXPECT_EQ(short_, std::vector<std::uint8_t>(8, 0));
}

TEST(FloodFillTest, BorderFillsEverythingInsideWhateverItsColours) {
    // The frame holds white, red and blue, and all of them are painted over: only the edge colour
    // stops this fill. The white row under the frame must stay as it is.
    Picture inside({"#####", "#.r.#", "#b..#", "#####", "....."});
    inside.border(1, 1, 'r', '#');
    EXPECT_EQ(inside.rows(), (std::vector<std::string>{"#####", "#rrr#", "#rrr#", "#####", "....."}));
    Picture onBorder({"###", "#.#", "###"});
    onBorder.border(0, 0, 'r', '#');
    EXPECT_EQ(onBorder.rows(), (std::vector<std::string>{"###", "#.#", "###"})) << "started on the border";
}

TEST(FloodFillTest, TheTextureFormFillsThePixelsItHolds) {
    Texture texture(4, 2, Color{1, 1, 1, 1});
    // Black at x 2 in both rows cuts the texture in two: columns 0 and 1 hold the start, column 3
    // lies behind the line.
    texture.setPixel(2, 0, Color{0, 0, 0, 1});
    texture.setPixel(2, 1, Color{0, 0, 0, 1});
    // Taken after the setPixel calls, so that the difference checked at the end comes from the
    // fill alone.
    const unsigned before = texture.version();
    ZqGameTextureExtension::FloodFillArea(texture, 0, 0, Color{1, 0, 0, 1});
    EXPECT_EQ(texture.pixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.pixel(3, 0), (Color{1, 1, 1, 1})) << "behind the line";
    EXPECT_NE(texture.version(), before);
}

} // namespace
} // namespace pellomar
