#pragma once
// The verse of the day as a level to play: opens today's passage with its grid laid out from the
// date, keeps its board under keys of its own (resumed within the day, new the next), times it
// and counts its hints, and when it is finished records the day for the streak and stores the
// day's reward as pending (paid on the completion view, or at the next start). Leaving the play
// and completion views brings the progression's level back.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class Clock;
class GameConfig;
class GameData;
class GameEventController;
class GameInfoHolder;
class LanguageService;
class LevelData;
class PlayGameViewController;
class PrefStore;

// What one finished day's verse was like, for its completion view and the shared text.
struct DailyResult {
    std::string date;   // "2027-01-03"
    std::string title;  // the passage's reference as the level names it ("JOHN 3:16")
    int seconds = 0, hints = 0, found = 0, total = 0, streak = 0;
    float reward = 0;  // 0: the day's reward was paid before
};

// "1:42", "12:05", "1:02:03".
std::string FormatDuration(int seconds);
// "JOHN 3:16" -> "John 3:16", "1 CORINTHIANS 13:4" -> "1 Corinthians 13:4".
std::string ReferenceTitle(const std::string& levelName);
// The short text the share button copies, in the interface language: no personal data.
std::string DailyShareText(const DailyResult& result, LanguageService* language);

class DailyVerseGame : public Component {
  public:
    // What the day's board keeps beside its saves, per Bible and language as they are: the date it
    // was laid out for, the seconds played on it and the hints used.
    static constexpr const char* kBoardDate = "verse_date";
    static constexpr const char* kSeconds = "verse_seconds";
    static constexpr const char* kHints = "verse_hints";
    static constexpr float kFlushSeconds = 10;

    struct Deps {
        GameInfoHolder& info;
        GameData& data;
        GameConfig& config;
        LevelData& levels;
        PrefStore& prefs;
        Clock& clock;
        GameEventController& events;
        PlayGameViewController& playView;
        SceneNavigator& scenes;
    };
    explicit DailyVerseGame(Deps deps);

    // Today's verse onto the board and the play view shown; false with an empty pack.
    bool Open();
    // The scene flow has moved on: anything but play and completion leaves the day's verse.
    void OnSceneChange(SceneType to);
    // The level today's date plays (0 with an empty pack), and the streak as of today.
    int TodayOrder();
    int Streak();
    const DailyResult& lastResult() const { return result_; }
    bool playing() const;

    // Raised once a day's verse is finished and recorded (before the completion view shows).
    Event<const DailyResult&> onDailyCompleted;

  protected:
    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void Leave();
    void Flush();
    void RecordCompletion();
    Deps d_;
    DailyResult result_;
    bool onScreen_ = false, paused_ = false;
    double pendingSeconds_ = 0;
    float sinceFlush_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace wl
