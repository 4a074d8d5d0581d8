#include "content/LevelData.h"

#include "content/DecryptLevelDataTool.h"
#include "platform/Log.h"
#include "shell/Utf8Text.h"

namespace wl {

namespace {
// Every CR and every LF ends a line; empty lines are dropped.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i > start) fn(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

std::vector<std::string> SplitAll(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::string SectionKey(const std::string& levelName) {
    auto space = levelName.rfind(' ');
    return space == std::string::npos ? levelName : levelName.substr(0, space);
}
}  // namespace

LevelData::LevelData(wl::Files& files, LanguageService& language) : files_(files) {
    CreaterWordLevelArray();
    languageSub_ = language.ChangeLanguageEvent.Subscribe([this] { CreaterWordLevelArray(); });
}

std::string LevelData::getJsonString() {
    std::string text;
    if (!DecryptLevelDataTool::UnzipFile(files_, kPackResource, text)) return {};
    return text;
}

void LevelData::CreaterWordLevelArray() { BuildFromText(getJsonString()); }

void LevelData::BuildFromText(std::string_view text) {
    allLevelsData.clear();
    sectionDic.Clear();
    int i = 0;
    ForEachLine(text, [&](std::string_view line) {
        auto fields = SplitAll(line, '#');
        auto level = std::make_shared<WordLevel>();
        if (fields.size() < 3 || fields[0].find(' ') == std::string::npos) {
            // Not a well-formed level line: keep its place so later orders stay right.
            LogError("Word Line:" + std::to_string(i) + "   Content:" + std::string(line));
        }
        level->LevelName = ToUpperUtf8(fields[0]);
        level->order = i + 1;
        if (fields.size() > 1) level->original = fields[1];
        if (fields.size() > 2) level->puzzleItems = SplitAll(fields[2], ';');
        allLevelsData.push_back(std::move(level));
        ++i;
    });
    for (std::size_t j = 0; j < allLevelsData.size(); ++j) {
        std::string key = SectionKey(allLevelsData[j]->LevelName);
        if (SectionNode* node = sectionDic.Find(key)) {
            node->endLevel = static_cast<int>(j);
            node->lineCount += 1;
        } else {
            sectionDic.Add({key, static_cast<int>(j), static_cast<int>(j), 1});
        }
    }
}

std::shared_ptr<WordLevel> LevelData::LevelAt(int order) const {
    if (order < 1 || order > Count()) return nullptr;
    return allLevelsData[static_cast<std::size_t>(order - 1)];
}

}  // namespace wl
