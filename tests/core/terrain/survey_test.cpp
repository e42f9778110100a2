/*
 * Checks how survey points are read from "geodata" and how Survey searches them. The reading tests
 * feed text with incomplete points and stray capitals. The search test puts the same random
 * questions to Survey and to two plain loops, plainNearest and plainWithin, which set the rules
 * for borders and ties.
 */
#include "core/terrain/survey.h"

#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <random>

namespace juvor {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(TerrainPoints, OnlyCompletePointsCountAndACapitalNMayEndThem)
{
    const ScratchFolder folder;
    EXPECT_FALSE(readTerrainPoints());
    EXPECT_FALSE(readTerrainExtent());
    // The E of "East" has no numbers behind it, and the one in 4.0E+01 belongs to its number. "E
    // -7 8" lacks a height: it is no point, yet its x and y widen the extent to -7 and 8. With
    // CapitalN the reading ends at "New", after two points.
    putFile("GEODATA", "East bank\r\nE 1 2 3\r\nE 4.0E+01 5 6 E -7 8\nNew survey\nE 9 -10 11");

    EXPECT_THAT(readTerrainPoints().value(),
                ElementsAre(FieldsAre(1, 2, 3), FieldsAre(40, 5, 6), FieldsAre(9, -10, 11)));
    EXPECT_EQ(readTerrainPoints(SurveyEnd::CapitalN).value().size(), 2U);
    EXPECT_THAT(readTerrainExtent().value(), FieldsAre(-7, 40, -10, 8));
}

TEST(TerrainPoints, ALargeFileIsReadToItsEnd)
{
    const ScratchFolder folder;
    putFile("geodata", "E 0 0 0" + std::string(4'000'000, ' ') + "E 1 1 1");
    EXPECT_EQ(readTerrainPoints().value().size(), 2U);
}

// Gives the number of the point, counted from 1, or 0 if there is none. A point on a dividing line
// belongs to the side of larger x or y; the strict comparison excludes a point at exactly the
// reach and lets the first of equals win.
int plainNearest(const std::vector<Vector3>& points, Quadrant quadrant, Vector3 centre, double reach)
{
    int found = 0;
    for (int number = 1; const Vector3& point : points) {
        if (Quadrant{point.x >= centre.x, point.y >= centre.y} == quadrant &&
            planDistance(point, centre) < reach) {
            reach = planDistance(point, centre);
            found = number;
        }
        ++number;
    }
    return found;
}

std::vector<int> plainWithin(const std::vector<Vector3>& points, double radius, Vector3 centre)
{
    std::vector<int> numbers;
    for (std::size_t n = 0; n < points.size(); ++n)
        if (planDistance(points[n], centre) < radius)
            numbers.push_back(int(n) + 1);
    return numbers;
}

TEST(Survey, AnswersAsAPlainSearchDoesEvenAmongTies)
{
    // Whole coordinates give repeated points, equal distances and points on the dividing lines.
    std::mt19937 random;
    const auto position = [&](int size) { return Vector3{double(random() % size), double(random() % size)}; };
    for (const int count : {0, 1, 17, 900}) {
        std::vector<Vector3> points;
        // From 17 points on, the sixth is 3e7 m away, beyond both reaches, and stretches the area
        // that the survey covers.
        for (int n = 0; n < count; ++n)
            points.push_back(n == 5 ? Vector3{3e7, -2.0} : position(30));
        const Survey survey(points);

        for (int trial = 0; trial < 200; ++trial) {
            // Centres run from -5 to 34 while the points run from 0 to 29, so some questions come
            // from outside.
            const Vector3 centre = position(40) - Vector3{5.0, 5.0};
            const double reach = trial % 2 == 0 ? 5.0 : 1e4;
            for (const Quadrant q : {Quadrant{true, true}, {false, true}, {false, false}, {true, false}})
                ASSERT_EQ(survey.nearest(q, centre, reach).value_or(SurveyPoint{}).number,
                          plainNearest(points, q, centre, reach));
            std::vector<int> numbers;
            for (const SurveyPoint& point : survey.within(5.0, centre))
                numbers.push_back(point.number);
            // Compares the order as well: within must give the numbers in ascending order.
            ASSERT_EQ(numbers, plainWithin(points, 5.0, centre));
        }
    }
}

} // namespace
} // namespace juvor
