/*
 * Turns hex strings into colours and holds the rectangle and transform arithmetic that the header
 * leaves out of line. The functions keep no state: apart from the parsed colour written to an out
 * argument, results are returned by value.
 */
#include "engine/Math.h"

#include <algorithm>

namespace wl {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::ParseHex(std::string_view hex, Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    int v[4] = {0, 0, 0, 255};
    // Two digits make one channel, high digit first: "80" gives 8 * 16 + 0 = 128. Six-digit input
    // leaves v[3] at 255, so the colour is opaque.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = hi * 16 + lo;
    }
    out = Bytes(v[0], v[1], v[2], v[3]);
    return true;
}

Color Color::Hex(std::string_view hex) {
    Color c = White();
    ParseHex(hex, c);
    return c;
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that merely share an edge count as not overlapping.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};  // degenerate (zero scale)
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The inverse translation is the old one sent through the inverted linear part and negated, so
    // r.a to r.d must be filled first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 scale) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
        float rad = degrees * kDegToRad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

}  // namespace wl
