#include "content/LevelData.h"

#include "base/Utf8Text.h"
#include "content/DecryptLevelDataTool.h"
#include "engine/Utf8.h"
#include "platform/Log.h"

namespace wl {

namespace {
// Every CR and every LF ends a line; empty lines are dropped.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        std::size_t lf = text.find('\n');
        std::string_view chunk = text.substr(0, lf);
        // A chunk between two LFs may still hold CRs (CR LF, or CR alone).
        while (!chunk.empty()) {
            std::size_t cr = chunk.find('\r');
            if (cr != 0) fn(chunk.substr(0, cr));
            if (cr == std::string_view::npos) break;
            chunk.remove_prefix(cr + 1);
        }
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
}

// Every separator splits, so an empty piece (after a trailing one) is kept.
template <class Fn>
void ForEachPiece(std::string_view s, char sep, Fn&& fn) {
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            fn(s.substr(start));
            return;
        }
        fn(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::string_view LevelData::SectionKey(std::string_view levelName) {
    auto space = levelName.rfind(' ');
    return space == std::string_view::npos ? levelName : levelName.substr(0, space);
}

LevelData::LevelData(wl::Files& files, LanguageService& language, BibleService* bible)
    : files_(files), bible_(bible) {
    PublishInstance();
    CreaterWordLevelArray();
    languageSub_ = language.ChangeLanguageEvent.Subscribe([this] { CreaterWordLevelArray(); });
    if (bible_) bibleSub_ = bible_->ChangeBibleEvent.Subscribe([this] { CreaterWordLevelArray(); });
}

std::string LevelData::getJsonString() {
    const std::string pack = bible_ ? bible_->PackResource() : std::string(kPackResource);
    std::string text;
    packRead_ = pack;
    if (DecryptLevelDataTool::UnzipFile(files_, pack, text) && !text.empty()) return text;
    LogWarning("level pack " + pack + " holds no text" + (pack == kPackResource ? ": no levels" : ""));
    if (pack == kPackResource) return {};
    // A translation's pack that cannot be read: the levels are the same references, so the
    // King James pack keeps the game playable (its boards are saved under other keys).
    LogError("level pack " + pack + " cannot be read; the King James levels are used");
    text.clear();
    packRead_ = kPackResource;
    if (!DecryptLevelDataTool::UnzipFile(files_, kPackResource, text)) return {};
    return text;
}

void LevelData::CreaterWordLevelArray() {
    BuildFromText(getJsonString());
}

void LevelData::BuildFromText(std::string_view text) {
    allLevelsData.clear();
    sectionDic.Clear();
    allLevelsData.reserve(MaxLevel);
    int i = 0;
    ForEachLine(text, [&](std::string_view line) {
        std::string_view fields[3];
        int count = 0;
        ForEachPiece(line, '#', [&](std::string_view f) {
            if (count < 3) fields[count] = f;
            ++count;
        });
        auto level = std::make_shared<WordLevel>();
        if (count < 3 || fields[0].find(' ') == std::string_view::npos) {
            // Not a well-formed level line: keep its place so later orders stay right.
            LogError("Word Line:" + std::to_string(i) + "   Content:" + ClipForLog(line));
        }
        // Outside text: whatever the bytes, what is kept is valid UTF-8 of a sane size.
        std::string problems;
        auto note = [&](const std::string& what) { problems += (problems.empty() ? "" : ", ") + what; };
        if (line.size() > kMaxLineBytes) note("the line has " + std::to_string(line.size()) + " bytes");
        bool replaced = false, any = false;
        std::string name = ValidUtf8(fields[0], &replaced);
        any |= replaced;
        if (name.size() > kMaxNameBytes) {
            note("the name was cut");
            name = std::string(CutUtf8(name, kMaxNameBytes));
        }
        level->LevelName = ToUpperUtf8(name);
        level->order = i + 1;
        level->original = ValidUtf8(fields[1], &replaced);
        any |= replaced;
        if (level->original.size() > kMaxPassageBytes) {
            note("the passage was cut");
            level->original = std::string(CutUtf8(level->original, kMaxPassageBytes));
        }
        if (count >= 3) {
            std::size_t dropped = 0;
            ForEachPiece(fields[2], ';', [&](std::string_view w) {
                if (w.size() > kMaxWordBytes || level->puzzleItems.size() >= kMaxWords) {
                    ++dropped;
                    return;
                }
                std::string word = ValidUtf8(w, &replaced);
                any |= replaced;
                if (word.size() > kMaxWordBytes) {  // replacement characters are longer
                    ++dropped;
                    return;
                }
                level->puzzleItems.push_back(std::move(word));
            });
            if (dropped) note(std::to_string(dropped) + " over-long or surplus words were dropped");
        }
        if (any) note("bytes that are not UTF-8 were replaced");
        if (!problems.empty()) LogWarning("level pack line " + std::to_string(i + 1) + ": " + problems);
        allLevelsData.push_back(std::move(level));
        ++i;
    });
    SectionNode* last = nullptr;  // books come in runs: most levels extend the previous node
    for (std::size_t j = 0; j < allLevelsData.size(); ++j) {
        std::string_view key = SectionKey(allLevelsData[j]->LevelName);
        SectionNode* node = last && last->Name == key ? last : sectionDic.Find(key);
        if (node) {
            node->endLevel = static_cast<int>(j);
            node->lineCount += 1;
        } else {
            node = &sectionDic.Add({std::string(key), static_cast<int>(j), static_cast<int>(j), 1});
        }
        last = node;
    }
}

std::shared_ptr<WordLevel> LevelData::LevelAt(int order) const {
    if (order < 1 || order > Count()) return nullptr;
    return allLevelsData[static_cast<std::size_t>(order - 1)];
}

}  // namespace wl
