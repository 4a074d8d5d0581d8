#pragma once
// Tweens of nodes and interface components, in the style of the usual tweening libraries. Each is
// added to the stage's Tweens, targeted at its node or component (killed with it) and returned
// for chaining: DOAnchorPos(node, {0, 40}, 0.3f)->SetEase(Ease::OutBack).OnComplete(f).
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace wl {

class Node;
class Graphic;
class Image;
class CanvasGroup;
class Sequence;

enum class RotateMode {
    Fast,           // absolute target, the short way round
    FastBeyond360,  // absolute target, straight from the current number of degrees
    Relative,       // by the given number of degrees
};

enum class PathType { Linear, CatmullRom };

TweenPtr DOMove(Node* node, Vec2 world, float duration);
TweenPtr DOLocalMove(Node* node, Vec2 local, float duration);
TweenPtr DOAnchorPos(Node* node, Vec2 anchored, float duration);
TweenPtr DOAnchorPosX(Node* node, float x, float duration);
TweenPtr DOAnchorPosY(Node* node, float y, float duration);
TweenPtr DOSizeDelta(Node* node, Vec2 size, float duration);
TweenPtr DOScale(Node* node, Vec2 scale, float duration);
TweenPtr DOScale(Node* node, float uniform, float duration);
TweenPtr DORotate(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
// Punches oscillate around the start value and come back to it. vibrato: oscillations per second;
// elasticity 0..1: how far back past the start each swing goes. Offsets are on localPosition.
TweenPtr DOPunchPosition(Node* node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1,
                         bool snapping = false);
TweenPtr DOPunchScale(Node* node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr DOPunchRotation(Node* node, float punch, float duration, int vibrato = 10, float elasticity = 1);
// From the current position through the points at constant speed (world or local space).
TweenPtr DOPath(Node* node, std::vector<Vec2> points, float duration, PathType type = PathType::Linear);
TweenPtr DOLocalPath(Node* node, std::vector<Vec2> points, float duration, PathType type = PathType::Linear);

// Appends to `seq` a move of `node` through `points` (world space), each stretch an equal share of
// `duration`. With `lessMotion` the node stands at the last point at once and the sequence waits
// out the same time, so what follows still happens when a moving node would have arrived.
void AppendStepsOrLand(Sequence& seq, Node* node, const std::vector<Vec2>& points, float duration,
                       bool lessMotion);

TweenPtr DOFade(Graphic* graphic, float alpha, float duration);
TweenPtr DOColor(Graphic* graphic, Color color, float duration);
TweenPtr DOFade(CanvasGroup* group, float alpha, float duration);
TweenPtr DOFillAmount(Image* image, float fill, float duration);

// The point at progress t (0..1, by length) of the path start -> points.
Vec2 PathPoint(const std::vector<Vec2>& pathWithStart, float t, PathType type);

}  // namespace wl
