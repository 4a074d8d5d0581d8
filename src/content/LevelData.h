#pragma once
// The level store: every level of the pack in order (index = order - 1) and the sections of
// consecutive levels that share a book. Built when created and rebuilt in place on every
// language change (the same containers refilled with new level objects).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "base/SingleInstance.h"
#include "content/SectionMap.h"
#include "content/WordLevel.h"
#include "engine/Event.h"
#include "platform/Files.h"

namespace wl {

class LevelData : public SingleInstance<LevelData> {
  public:
    static constexpr int MaxLevel = 1680;  // levels of the shipped pack, whatever the language
    static constexpr const char* kPackResource = "Data/Bible/bible_level_en";
    // Sane sizes for what one line may bring; the shipped levels stay far below them. A level
    // over them keeps its place: names and passages are cut, words dropped like unplaceable ones.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;
    static constexpr std::size_t kMaxNameBytes = 200;
    static constexpr std::size_t kMaxPassageBytes = 4000;
    static constexpr std::size_t kMaxWordBytes = 64;
    static constexpr std::size_t kMaxWords = 100;  // a 10 x 10 grid holds no more

    // Builds the levels at once and follows language changes and, given the Bible service, the
    // player's Bible: its pack (the King James pack when there is no service).
    LevelData(wl::Files& files, LanguageService& language, BibleService* bible = nullptr);

    void CreaterWordLevelArray();
    std::string getJsonString();
    // Parses pack text into the two containers (what CreaterWordLevelArray does with the pack).
    void BuildFromText(std::string_view text);
    // The level of `order`, or nullptr outside 1..count.
    std::shared_ptr<WordLevel> LevelAt(int order) const;
    int Count() const { return static_cast<int>(allLevelsData.size()); }
    // The pack resource the levels were last read from (the King James one after a fallback).
    const std::string& PackRead() const { return packRead_; }
    // The section (book) of a level name: the name up to its last space, or all of it.
    static std::string_view SectionKey(std::string_view levelName);

    std::vector<std::shared_ptr<WordLevel>> allLevelsData;
    SectionMap sectionDic;

  private:
    wl::Files& files_;
    BibleService* bible_;
    std::string packRead_;
    Subscription languageSub_;
    Subscription bibleSub_;
};

}  // namespace wl
