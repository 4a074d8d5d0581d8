#pragma once
// The chapter screen's node tree: a soft sky, the title, the scrolling list of chapter rows with
// the layer that blocks it while an unlock plays, and the idle series buttons; and the template
// of one row: a white card with the chapter's scene picture, its name, its progress, the tray of
// series discs, the completion badge and the celebration caption.
namespace wl {

class CanvasGroup;
class Image;
class Node;
class RecyclingList;
class Resources;
class ScrollRect;
class Text;

inline constexpr float kChapterRowHeight = 452;

struct ChapterScreenNodes {
    Node* root = nullptr;  // the screen's canvas object
    CanvasGroup* viewGroup = nullptr;
    Node* list = nullptr;  // loopScrollRect
    ScrollRect* scroll = nullptr;
    RecyclingList* rows = nullptr;
    Node* blockLayer = nullptr;
    Node* pool = nullptr;  // where idle series buttons wait
};

ChapterScreenNodes BuildChapterScreenLayout(Node* canvas, Resources& resources);

struct ChapterRowNodes {
    Node* row = nullptr;
    Image* bgImg = nullptr;
    Image* bgImgColorMask = nullptr;
    Node* namePill = nullptr;
    Text* chapterNameText = nullptr;
    Node* chapterProgressTextRT = nullptr;  // the progress pill, shown and scaled as a whole
    Text* chapterProgressText = nullptr;
    Node* wordSetTrayIMGRt = nullptr;
    Node* wordsetGrid = nullptr;
    Image* chapterCompletedBadge = nullptr;
    Node* CompletedChapterBadgeRt = nullptr;
    Text* CompleteChapterText = nullptr;
    Node* CompletedChapterTextRT = nullptr;
    CanvasGroup* CompletedChapterCanvasGroup = nullptr;
};

ChapterRowNodes BuildChapterRowLayout(Node* parent, Resources& resources);

}  // namespace wl
