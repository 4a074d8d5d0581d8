#include "board/TargetPointModel.h"

#include <cmath>

namespace wl {

namespace {

// Scanned in this order; on a tie the earlier entry wins, and there is no wrap-around at 180.
constexpr double kAngleArray[10] = {0, 45, 90, 135, 180, -180, -135, -90, -45, 0};
// The single-precision conversion constants, widened to double, as the snapping was tuned with.
constexpr double kRadToDeg = static_cast<double>(57.29578f);
constexpr double kDegToRadF = static_cast<double>(0.017453292f);

// Nearest integer, exact halves to the even neighbour.
int32_t RoundHalfEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

Point TargetPointModel::GetTargetPoint(Point startPoint, Point endPoint) {
    double dx = static_cast<double>(endPoint.x) - startPoint.x;
    double dy = static_cast<double>(endPoint.y) - startPoint.y;
    double a = std::atan2(dy, dx) * kRadToDeg;
    double best = 2147483647.0;
    double s = 0;
    for (double entry : kAngleArray) {
        double dist = Abs(entry - a);
        if (dist < best) {
            best = dist;
            s = entry;
        }
    }
    double m = Abs(s);
    double t = std::tan(s * kDegToRadF);
    if ((m < 46 || m > 134) && (Abs(a) <= 45 || Abs(a) >= 135))
        return {endPoint.x, startPoint.y + RoundHalfEven(t * dx)};
    if (m == 90) return {startPoint.x, endPoint.y};
    return {startPoint.x + RoundHalfEven(t * dy), endPoint.y};
}

}  // namespace wl
