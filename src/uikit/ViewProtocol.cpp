/*
 * Turns a SceneType into its strings by expanding the scene table into switch cases, once for each
 * column wanted. A value without a row falls out of the switch to the return at the end.
 */
#include "uikit/ViewProtocol.h"

namespace wl {

const char* SceneTypeName(SceneType type) {
    switch (type) {
// The trailing dots swallow the columns this switch does not use.
#define WL_SCENE_NAME(type, value, name, ...) \
    case SceneType::type:                     \
        return name;
        WL_SCENE_TABLE(WL_SCENE_NAME)
#undef WL_SCENE_NAME
        case SceneType::Undefined:
            break;
    }
    return "Undefined";
}

const char* SceneViewName(SceneType type) {
    switch (type) {
#define WL_SCENE_VIEW(type, value, name, view, ...) \
    case SceneType::type:                           \
        return view;
        WL_SCENE_TABLE(WL_SCENE_VIEW)
#undef WL_SCENE_VIEW
        case SceneType::Undefined:
            break;
    }
    return "";
}

const char* SceneCanvasName(SceneType type) {
    switch (type) {
#define WL_SCENE_CANVAS(type, value, name, view, canvas, ...) \
    case SceneType::type:                                     \
        return canvas;
        WL_SCENE_TABLE(WL_SCENE_CANVAS)
#undef WL_SCENE_CANVAS
        case SceneType::Undefined:
            break;
    }
    return "";
}

}  // namespace wl
