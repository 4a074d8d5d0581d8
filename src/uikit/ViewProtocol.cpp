/*
 * Maps each scene type to a fixed label; Undefined, and a number that is no enumerator, such as 7,
 * drop out of the switch and share the last return.
 */
#include "uikit/ViewProtocol.h"

namespace wl {

// The result points to a string literal, so the caller never frees it.
const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::Home:
            return "Home";
        case SceneType::GamePlay:
            return "GamePlay";
        case SceneType::GameComplete:
            return "GameComplete";
        case SceneType::LevelSelect:
            return "LevelSelect";
        case SceneType::ChapterSelect:
            return "ChapterSelect";
        case SceneType::BibleSub:
            return "BibleSub";
        case SceneType::BibleMon:
            return "BibleMon";
        case SceneType::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace wl
