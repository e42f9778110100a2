#pragma once

namespace juvor::platform {

/// A position. Everywhere in this layer the origin is the lower left corner and y points up.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(Size, Size) = default;
};

} // namespace juvor::platform
