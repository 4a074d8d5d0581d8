#pragma once
// A grid cell: x is the column from the left, y the row from the top. Used as a map key for the
// board's cells, so equality and hash agree (hash x + y, as saved games were built with it).
#include <cstdint>
#include <functional>
#include <string>

namespace wl {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Point&) const = default;
    bool Equals(const Point& o) const { return *this == o; }
    int32_t HashCode() const {
        return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y));
    }
    // Moves in place and returns the moved point.
    Point& offset(int32_t dx, int32_t dy) {
        x += dx;
        y += dy;
        return *this;
    }
    std::string ToString() const { return "x:" + std::to_string(x) + " y:" + std::to_string(y); }
};

struct PointHash {
    size_t operator()(const Point& p) const {
        return static_cast<size_t>(static_cast<uint32_t>(p.HashCode()));
    }
};

}  // namespace wl
