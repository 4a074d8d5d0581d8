/*
 * Turns a plain text, one passage a line, into the levels of a pack. Each line is split into an
 * optional reference and its passage; the passage's words are scored through the dictionary
 * lookup, and the best ones that go together are tried out on the real layout generator. Lines
 * that give no level are dropped with a warning, and an error is set when the input is no text or
 * no level remains. The result is written out as pack lines afterwards.
 */
#include "board/LevelPackBuilder.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/Utf8Text.h"
#include "board/GridCleaner.h"
#include "board/LetterLayout.h"
#include "board/RudeWords.h"
#include "content/LevelData.h"
#include "content/PartOfSpeechMeanings.h"
#include "platform/Random.h"

namespace wl {

namespace {

// Little words that carry no picture of their own, whatever the dictionary says of them.
const std::set<std::string, std::less<>>& StopWords() {
    static const std::set<std::string, std::less<>> words = {
        "the",   "and",  "for",  "but",   "nor",   "not",   "you",   "your",   "yours", "his",   "her",
        "hers",  "its",  "our",  "ours",  "their", "they",  "them",  "this",   "that",  "these", "those",
        "with",  "from", "unto", "upon",  "shall", "will",  "would", "should", "could", "have",  "has",
        "had",   "was",  "were", "are",   "been",  "being", "does",  "did",    "done",  "can",   "may",
        "might", "must", "what", "which", "who",   "whom",  "whose", "when",   "where", "why",   "how",
        "all",   "any",  "each", "every", "some",  "such",  "than",  "then",   "there", "here",  "thus",
        "also",  "very", "into", "onto",  "over",  "under", "about", "said",   "says",  "one",   "two",
        "thee",  "thou", "thy",  "thine", "hath",  "doth",  "ye",    "him",    "she",   "out",   "off",
        "too",   "yet",  "let",  "get",   "got",   "come",  "came",  "went",   "more",  "most",  "much",
        "many",  "own",  "same", "other", "just",  "only",  "even",  "ever",   "again", "never", "now",
        "way",   "like", "make", "made",  "put",   "set",   "see",   "saw",    "seen",  "say"};
    return words;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The cast is needed because std::tolower is undefined for negative char values, which UTF-8 bytes
// can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Words as the passage writes them: runs of Latin letters.
std::vector<std::string> Tokens(const std::string& text) {
    // "Noah's ark" gives "Noah", "s" and "ark"; the stray "s" is left for Score to refuse by
    // length. From "café" nothing is taken, since "caf" touches a byte of 0x80 or above.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsLetter(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsLetter(text[j])) ++j;
        // A letter run touching other letters of another script is no word of its own.
        const bool clean = (i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80) &&
                           (j == text.size() || static_cast<unsigned char>(text[j]) < 0x80);
        if (clean) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// The passage view finds a word by its first occurrence: that one must stand as a whole word.
bool WholeWhereFirst(const std::string& text, const std::string& word) {
    // With "the earth and art", the word "art" is refused: its first occurrence lies inside
    // "earth", and the later whole word does not help. The search minds case.
    size_t i = text.find(word);
    if (i == std::string::npos) return false;
    auto wordChar = [](char c) {
        return IsLetter(c) || c == '\'' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
    };
    const bool before = i > 0 && wordChar(text[i - 1]);
    const bool after = i + word.size() < text.size() && wordChar(text[i + word.size()]);
    return !before && !after;
}

// Refuses a word that contains a chosen one or lies inside it, as "ark" and "dark" do; tracing the
// longer would trace the shorter too. Ignoring case also keeps "Light" and "light" from both being
// chosen.
bool Compatible(const std::vector<std::string>& chosen, const std::string& word) {
    const std::string lw = Lower(word);
    for (const auto& c : chosen) {
        const std::string lc = Lower(c);
        if (lc.find(lw) != std::string::npos || lw.find(lc) != std::string::npos) return false;
    }
    return true;
}

// Room in the grid: the longest word fits a side and the words take at most half the cells.
bool Fits(const std::vector<std::string>& words) {
    Random r(1);
    LetterLayout sizing(r);
    sizing.CalcPanelSize(words);
    size_t longest = 0, sum = 0;
    for (const auto& w : words) {
        longest = std::max(longest, w.size());
        sum += w.size();
    }
    // The shorter side counts, so the longest word fits along rows, columns and diagonals alike.
    // On a 5 by 5 grid 12 letters pass (24 of 25) and 13 do not (26).
    const int side = std::min(sizing.MaxRow(), sizing.MaxCol());
    return longest <= static_cast<size_t>(side) &&
           sum * 2 <= static_cast<size_t>(sizing.MaxRow() * sizing.MaxCol());
}

// Generates the layout once for each of a fixed series of seeds (17, 7936, 15855 and so on) and
// fails at the first missing word. The layout draws from r by reference, so reseeding r is enough.
// Fixed seeds give the same text the same verdict on each run; other seeds are not covered.
bool AlwaysPlaced(const std::vector<std::string>& words) {
    Random r(1);
    LetterLayout layout(r);
    for (int s = 0; s < LevelPackBuilder::kPlacementDraws; ++s) {
        r.Seed(static_cast<uint64_t>(s) * 7919 + 17);
        layout.Generate(words);
        for (const auto& w : words)
            if (!layout.BackWays().Contains(w)) return false;
    }
    return true;
}

const std::set<std::string, std::less<>>& RudeWords() {
    static const std::set<std::string, std::less<>> words = [] {
        std::set<std::string, std::less<>> out;
        for (const RudeWordList& list : RudeWordLists())
            for (const auto& w : GridCleaner::ParseList(list.text)) out.insert(Utf16ToUtf8(w));
        return out;
    }();
    return words;
}

}  // namespace

// Returns -1 for a word that cannot be a target, and otherwise the value of its best part of
// speech plus 0.1 a letter: a five-letter noun gets 3.0 + 0.5 = 3.5, a ten-letter verb 2.2 + 1.0 =
// 3.2. Without a dictionary lookup each word is refused.
double LevelPackBuilder::Score(const std::string& token) const {
    if (token.size() < static_cast<size_t>(kMinLetters) || token.size() > static_cast<size_t>(kMaxLetters))
        return -1;
    const std::string lw = Lower(token);
    if (StopWords().count(lw) || RudeWords().count(ToUpperUtf8(token))) return -1;
    const std::optional<PartOfSpeechMeanings> m = meanings_ ? meanings_(lw) : std::nullopt;
    if (!m || m->meaningItems.empty()) return -1;
    double best = 0.6;
    for (const auto& item : m->meaningItems) {
        const std::string& p = item.PartOfSpeech;
        best = std::max(best, p.find("noun") != std::string::npos   ? 3.0
                              : p.find("adj") != std::string::npos  ? 2.6
                              : p.find("verb") != std::string::npos ? 2.2
                                                                    : 0.6);
    }
    // Longer words make the better search, as long as they fit.
    return best + 0.1 * static_cast<double>(token.size());
}

// Picks greedily by score, then drops words until the placement trial succeeds. The result may be
// empty, which Build takes as a line without a level.
std::vector<std::string> LevelPackBuilder::Targets(const std::string& passage) const {
    struct Candidate {
        double score;
        size_t at;
        std::string word;
    };
    std::vector<Candidate> cands;
    std::set<std::string> seen;
    for (const auto& t : Tokens(passage)) {
        if (!seen.insert(t).second) continue;
        const double s = Score(t);
        if (s > 0 && WholeWhereFirst(passage, t)) cands.push_back({s, passage.find(t), t});
    }
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
        // Equal scores go to the word that comes first in the passage, so the order is fully
        // determined.
        return a.score != b.score ? a.score > b.score : a.at < b.at;
    });
    std::vector<std::string> chosen;
    for (const auto& c : cands) {
        if (static_cast<int>(chosen.size()) == kMaxTargets) break;
        std::vector<std::string> next = chosen;
        next.push_back(c.word);
        // A refused word does not end the search: a lower-ranked, shorter one may still fit.
        if (Compatible(chosen, c.word) && Fits(next)) chosen = std::move(next);
    }
    // The weakest word goes first until every one keeps its place in every draw.
    while (!chosen.empty() && !AlwaysPlaced(chosen)) chosen.pop_back();
    // Passage order is set only now, because the dropping above relies on the weakest word being
    // last.
    std::sort(chosen.begin(), chosen.end(),
              [&](const std::string& a, const std::string& b) { return passage.find(a) < passage.find(b); });
    return chosen;
}

PackBuild LevelPackBuilder::Build(std::string_view text, const std::string& stem,
                                  const Progress& progress) const {
    PackBuild out;
    // Tested on its own because a zero byte is valid UTF-8 and could pass the round trip below.
    if (text.find('\0') != std::string_view::npos) {
        out.error = "the file holds binary data, not text";
        return out;
    }
    if (Utf16ToUtf8(Utf8ToUtf16(text)) != text) {
        out.error = "the file is not UTF-8 text";
        return out;
    }
    // A byte order mark would otherwise stick to the first line's reference or passage.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // A last line without a line end counts too: "a\nb" and "a\nb\n" both give 2. Counted only
    // when someone listens to the progress.
    const int lines = progress ? static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                                     (text.empty() || text.back() == '\n' ? 0 : 1)
                               : 0;
    int lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        if (out.levels.size() >= static_cast<size_t>(maxLevels_)) {
            out.warnings.push_back("the pack is full at " + std::to_string(maxLevels_) + " levels: line " +
                                   std::to_string(lineNo + 1) + " and after are left out");
            break;
        }
        if (progress && lineNo > 0 && lineNo % kProgressLines == 0)
            progress(lineNo, lines, static_cast<int>(out.levels.size()));
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // CR LF is one line end.
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        // Blank and dropped lines count as well, so warnings name the line as it stands in the
        // text.
        ++lineNo;
        // Also right for a string of blanks only: the first erase empties it, and npos + 1 wraps
        // to 0 in the second.
        auto trim = [](std::string s) {
            const char* ws = " \t\v\f";
            s.erase(0, s.find_first_not_of(ws));
            s.erase(s.find_last_not_of(ws) + 1);
            return s;
        };
        std::string ref, passage = line;
        // Only the first tab separates; later ones stay in the passage.
        if (size_t tab = line.find('\t'); tab != std::string::npos) {
            ref = trim(line.substr(0, tab));
            passage = line.substr(tab + 1);
        }
        passage = trim(passage);
        if (passage.empty()) continue;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        // '#' separates the fields of a pack line: it cannot stand in a name or a passage.
        if (passage.find('#') != std::string::npos || ref.find('#') != std::string::npos) {
            std::replace(passage.begin(), passage.end(), '#', ' ');
            std::replace(ref.begin(), ref.end(), '#', ' ');
            out.warnings.push_back(where + "'#' became a space");
        }
        if (passage.size() > LevelData::kMaxPassageBytes) {
            out.warnings.push_back(where + "the passage is longer than " +
                                   std::to_string(LevelData::kMaxPassageBytes) + " bytes: left out");
            continue;
        }
        // Follows the levels kept, not the lines read, so dropped lines leave no gap in the
        // numbering.
        const int order = static_cast<int>(out.levels.size()) + 1;
        std::string name = ref.empty() ? stem + " " + std::to_string(order) : ref;
        // A level name is a book, a space and a reference.
        if (name.find(' ') == std::string::npos) name = stem + " " + name;
        if (name.size() > LevelData::kMaxNameBytes) name = stem + " " + std::to_string(order);
        std::vector<std::string> words = Targets(passage);
        if (words.empty()) {
            out.warnings.push_back(where + "no word of it can be a target: left out");
            continue;
        }
        out.levels.push_back({lineNo, name, passage, std::move(words)});
    }
    if (out.levels.empty())
        out.error = "no line of the file gives a level (a passage a line, with words of 3 to 10 letters)";
    return out;
}

// Writes one line a level, such as "Genesis 1:3#Let there be light#light", with several words
// parted by semicolons.
std::string PackBuild::Text() const {
    std::string s;
    for (const auto& l : levels) {
        s += l.name + "#" + l.passage + "#";
        for (size_t i = 0; i < l.words.size(); ++i) s += (i ? ";" : "") + l.words[i];
        s += "\n";
    }
    return s;
}

}  // namespace wl
