#pragma once
// The series progress on the completion screen: "Psalms 3/12" over a bar. After a first
// completion the bar fills from the level before to this one, and when that finishes the series
// its "complete" line replaces the bar; a replay shows the bar where it stands.
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace wl {

class GameInfoHolder;
class LanguageService;
class Node;
class Text;
class WordSeries;

class CompletedLevelProgress : public Component {
  public:
    static constexpr const char* kLabelFormat = "{0} {1}/{2}";
    static constexpr float kFillDelay = 0.25f, kFillDuration = 0.5f, kCompleteDelay = 0.25f;

    struct Parts {
        Text* seriesNameProgressText = nullptr;
        Node* progressFill = nullptr;  // its right anchor is the fill amount
        Node* progressObject = nullptr;
        Node* seriesCompletedObject = nullptr;
        Text* seriesCompletedText = nullptr;
    };
    // `firstCompletion` is asked each time the progress shows.
    CompletedLevelProgress(GameInfoHolder& info, LanguageService* language,
                           std::function<bool()> firstCompletion, Parts parts)
        : info_(info), language_(language), first_(std::move(firstCompletion)), p_(parts) {}

    void ShowSeriesCompletedObject();
    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount);
    int shownCount() const { return count_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetCount(int count);
    GameInfoHolder& info_;
    LanguageService* language_;
    std::function<bool()> first_;
    Parts p_;
    std::shared_ptr<WordSeries> series_;
    float fill_ = 0;
    int count_ = 0, total_ = 0;
};

}  // namespace wl
