/*
 * Draws small pictures on a page of 100 by 100 pixels and judges them by single pixels or by the
 * amount of ink in a rectangle. The raster tests set up a Desktop before calling toRaster, whereas
 * the SVG test compares text and does without one. Ink is whatever is not white, so coloured and
 * patterned figures count as well as black ones.
 */
#include "platform/render.h"

#include "tests/support/desktop.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <climits>

namespace juvor::platform {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr std::uint32_t kWhite = 0xffffff;
constexpr Size kPage = {100, 100};

// Both corners belong to the rectangle: from {30, 0} to {30, 99} is one column of 100 pixels. A
// reversed range counts nothing.
int inkIn(const Raster& raster, Point from, Point to)
{
    int count = 0;
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            count += raster.at({x, y}) != kWhite;
    return count;
}

int inkOf(const Picture& picture)
{
    return inkIn(toRaster(picture, kPage), {0, 0}, {99, 99});
}

TEST(Render, LineLandsOnItsPixelsWithYUpwards)
{
    Desktop desktop;
    Picture picture;
    picture.line({10, 4}, {60, 4}, Colour::Black);
    const Raster raster = toRaster(picture, kPage);
    EXPECT_EQ(raster.at({30, 4}), 0U);
    EXPECT_EQ(inkIn(raster, {30, 0}, {30, 99}), 1);
}

TEST(Render, AreasSharingASlantedEdgeLeaveNoSeam)
{
    Desktop desktop;
    Picture picture;
    // The two areas share the edge from {31, 0} to {68, 99}. A pixel that both left to the other
    // would stay white, and the loops below look for one, leaving out the rim of the page.
    picture.area(std::array<Point, 4>{{{0, 0}, {31, 0}, {68, 99}, {0, 99}}}, {Colour::Black});
    picture.area(std::array<Point, 4>{{{31, 0}, {99, 0}, {99, 99}, {68, 99}}}, {Colour::Black});
    const Raster raster = toRaster(picture, kPage);
    for (int x = 1; x < 98; ++x)
        for (int y = 1; y < 98; ++y)
            ASSERT_EQ(raster.at({x, y}), 0U) << x << "," << y;
}

TEST(Render, EveryPatternLooksDifferentAndDenseOnesThinOutInOrder)
{
    Desktop desktop;
    std::vector<std::vector<std::uint32_t>> seen;
    // Starting at INT_MAX lets the first dense pattern pass whatever its ink. After that each one
    // up to Dense8 needs strictly less than the one before, so the loop relies on the numeric
    // order of the enumerators.
    int previousInk = INT_MAX;
    for (int code = static_cast<int>(Pattern::Dense1); code <= static_cast<int>(Pattern::Vertical); ++code) {
        Picture picture;
        picture.box({0, 0}, {80, 80}, {Colour::Red, static_cast<Pattern>(code)});
        const Raster raster = toRaster(picture, kPage);
        EXPECT_EQ(std::ranges::count(seen, raster.pixels), 0) << code;
        seen.push_back(raster.pixels);
        if (code <= static_cast<int>(Pattern::Dense8)) {
            EXPECT_LT(inkOf(picture), previousInk) << code;
            previousInk = inkOf(picture);
        }
    }
}

TEST(Render, TextRunsRightOrDownFromItsStart)
{
    Desktop desktop;
    Picture level;
    level.text({10, 80}, "MMMMM", {.face = Face::Courier});
    EXPECT_GT(inkIn(toRaster(level, kPage), {48, 80}, {58, 96}), 0);
    EXPECT_EQ(inkIn(toRaster(level, kPage), {10, 79}, {58, 96}), inkOf(level));

    Picture turned;
    turned.text({10, 80}, "MMMMM", {.face = Face::Courier, .direction = Direction::Downwards});
    // Without any ink both counts in the next check would be zero and agree.
    EXPECT_GT(inkOf(turned), 0);
    EXPECT_EQ(inkIn(toRaster(turned, kPage), {9, 31}, {26, 80}), inkOf(turned));
}

TEST(Render, FiguresFarBeyondThePageAreClipped)
{
    Desktop desktop;
    Picture picture;
    picture.box({-1'000'000'000, -1'000'000'000}, {50, 1'000'000'000}, {Colour::Black});
    // The ends lie 4294967295 apart, more than an int can hold, so clipping must not subtract them
    // as ints. No pixel of the line is checked; the two below belong to the box, which ends at x =
    // 50.
    picture.line({INT_MIN, 20}, {INT_MAX, 20}, Colour::Black, LineType::ShortDash);
    const Raster raster = toRaster(picture, kPage);
    EXPECT_EQ(raster.at({25, 50}), 0U);
    EXPECT_EQ(raster.at({75, 50}), kWhite);
}

TEST(Render, SvgDefinesThePatternsItUsesAndEscapesItsTexts)
{
    Picture picture;
    picture.box({0, 0}, {9, 9}, {Colour::Black, Pattern::Blank});
    // Five points give one cubic curve, made of the start and the next three, and a straight piece
    // to the one left over.
    picture.spline(std::array<Point, 5>{{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}, Colour::Blue);
    // The control character and the lone lead byte of a two-byte UTF-8 character both come out as
    // spaces, since neither may stand in XML.
    picture.text({0, 20}, "a<b\x01&c\xc3");
    EXPECT_THAT(toSvg(picture, kPage),
                AllOf(HasSubstr("id='fill-3-1'"), HasSubstr("url(#fill-3-1)"),
                      HasSubstr("M0 0C1 1 2 2 3 3L4 4'"), HasSubstr(">a&lt;b &amp;c </text>")));
}

} // namespace
} // namespace juvor::platform
