#pragma once
// The main views of the game, one row a scene. Everything that lists the scenes is made from this
// table: the SceneType values and names, the navigator's SwitchTo...Scene calls, the view name the
// store keeps as the current view, the scene's canvas, the state that answers its back key and
// shared buttons (a class of the scene manager; BackToStateMachine<SceneType::X> for a screen whose
// back key only leads to X), and the row of shared buttons it shows (by
// UIViewController::ButtonSlot name; the bonus-word button has rules of its own). Adding a scene is
// a row here plus the screen's own files and its builder, SceneFlow::Build<Type>Scene in
// shell/scenes/<Type>Scene.cpp, which the scene flow calls and registers in the table's order (the
// order the screens' components subscribe in). Values are stored and logged: a row keeps its value,
// and Undefined stays last.
//
// X(Type, Value, "Name", "StoredViewName", "Canvas", SwitchMethod, State, shared buttons...)
#define WL_SCENE_TABLE(X)                                                                                   \
    X(Home, 0, "Home", "HomeView", "HomeCanvas", SwitchToHomeScene, HomeStateMachine, kSettings, kChapters, \
      kCoins)                                                                                               \
    X(GamePlay, 1, "GamePlay", "GamePlayView", "PlayCanvas", SwitchToPlayGameScene, PlayStateMachine,       \
      kChapters, kBack, kCoins, kShuffle, kHint, kFan)                                                      \
    X(GameComplete, 2, "GameComplete", "GameCompleteView", "CompleteCanvas", SwitchToCompleteGameScene,     \
      CompleteGameStateMachine, kCoins, kCompleteDictionary)                                                \
    X(ChapterSelect, 4, "ChapterSelect", "SelectChapterView", "ChapterCanvas", SwitchToSelectChapterScene,  \
      ChapterStateMachine, kBack, kCoins)                                                                   \
    X(LevelSelect, 3, "LevelSelect", "SelectLevelView", "LevelCanvas", SwitchToSelectLevelScene,            \
      BackToStateMachine<SceneType::ChapterSelect>, kBack, kCoins)                                          \
    X(BibleSub, 5, "BibleSub", "BibleSubView", "BibleSubCanvas", SwitchToBibleSubScene, BibleStateMachine,  \
      kBack)                                                                                                \
    X(BibleMon, 6, "BibleMon", "BibleMonView", "BibleMonCanvas", SwitchToBibleMonScene, BibleStateMachine,  \
      kBack)
