/*
 * Derives a pivot for each anchor, places the control points from it, then samples each cubic
 * segment at even steps of t. At an inner anchor the two control points lie on opposite sides
 * along one line, which keeps the curve free of corners there.
 */
#include "board/GUIBezierPathTool.h"

namespace wl {

std::vector<Vec2> GUIBezierPathTool::bezierPathForPoints(const std::vector<Vec2>& a, int n) {
    const int m = static_cast<int>(a.size());
    std::vector<Vec2> out;
    if (m < 2 || n <= 0) return out;
    // The pivot of each anchor, from the mid-points towards its two neighbours (closed list; the
    // wrap-around is replaced at both ends below).
    std::vector<Vec2> b(m);
    for (int i = 0; i < m; ++i) {
        Vec2 next = a[(i + 1) % m], prev = a[(i - 1 + m) % m];
        Vec2 m1 = (a[i] + next) * 0.5f, m2 = (a[i] + prev) * 0.5f;
        float d1 = (a[i] - next).Length(), d2 = (a[i] - prev).Length();
        // With neighbour distances 10 and 30, f is 0.25, so the pivot lies a quarter of the way
        // from m1 to m2. The 0.5 avoids dividing by zero when all three points coincide.
        float f = d1 + d2 > 0 ? d1 / (d1 + d2) : 0.5f;
        b[i] = m1 + (m2 - m1) * f;
    }
    out.reserve(static_cast<size_t>((m - 1) * n));
    for (int i = 0; i + 1 < m; ++i) {
        Vec2 mid = (a[i] + a[i + 1]) * 0.5f;
        // With both constants at 1, this is the segment's mid-point shifted by the offset from
        // pivot to anchor.
        Vec2 c0 = (a[i] - b[i]) * kCtrlPointToLine + Vec2::Lerp(b[i], mid, kCtrlPointToNearPoint);
        Vec2 c1 = (a[i + 1] - b[i + 1]) * kCtrlPointToLine + Vec2::Lerp(b[i + 1], mid, kCtrlPointToNearPoint);
        // The outer anchors' pivots were built from the wrapped neighbour, so their control points
        // are put on the anchors themselves.
        if (i == 0) c0 = a[0];
        if (i == m - 2) c1 = a[m - 1];
        // Starting at 1 avoids repeating the anchor that ended the previous segment; with n = 4, t
        // runs 0.25, 0.5, 0.75, 1.
        for (int j = 1; j <= n; ++j) {
            float t = static_cast<float>(j) / n, u = 1 - t;
            out.push_back(a[i] * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) +
                          a[i + 1] * (t * t * t));
        }
    }
    return out;
}

}  // namespace wl
