#include "board/LetterLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/LayoutProgress.h"
#include "content/CharacterStore.h"
#include "content/LevelHash.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wl {

namespace {

LetterLayout* g_instance = nullptr;

constexpr float kEdge = 0.75f;  // what a side off the grid (or on column 0 / row 0) counts

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

LetterLayout::LetterLayout(Random& random) : random_(random) {
    g_instance = this;
    ties_.reserve(64);
}

LetterLayout::~LetterLayout() {
    if (g_instance == this) g_instance = nullptr;
}

LetterLayout* LetterLayout::Instance() {
    return g_instance;
}

const WayMap& LetterLayout::GetLayoutWay(const std::vector<std::string>& words) {
    fixedSeed_ = seedSource_ ? seedSource_() : std::nullopt;
    bool banner = shouldShowBanner_ ? shouldShowBanner_() : false;
    if (!fixedSeed_ && progress_ && progress_->UnlockLevel() == 1 && language_ == 0 && !banner &&
        GuideLayoutFits(words))
        GuideLayout(words);
    else
        Generate(words);
    return backWays_;
}

void LetterLayout::Generate(const std::vector<std::string>& wordArray) {
    fixedSeed_ = seedSource_ ? seedSource_() : std::nullopt;
    words_ = wordArray;
    LengthSort(words_);
    CalcPanelSize(words_);
    OnKeySizeChange();
    ResetGrid();
    backWays_.Clear();
    if (LoadLayout()) return;
    if (fixedSeed_) fixedRandom_.Seed(*fixedSeed_);
    for (const auto& word : words_) PlaceWord(word);
    FillEmpty();
    SaveLayout();
}

void LetterLayout::LengthSort(std::vector<std::string>& words) {
    // Lengths in UTF-16 units; the exact permutation of this exchange loop feeds the level hash.
    std::vector<size_t> len(words.size());
    for (size_t i = 0; i < words.size(); ++i) len[i] = Utf8ToUtf16(words[i]).size();
    size_t n = words.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (len[i] < len[j]) {
                std::swap(words[i], words[j]);
                std::swap(len[i], len[j]);
            }
}

void LetterLayout::CalcPanelSize(const std::vector<std::string>& words) {
    isRect_ = false;
    maxRow_ = maxCol_ = 5;
    int n = static_cast<int>(words.size());
    int sum = 0;
    std::vector<int> lens;
    lens.reserve(words.size());
    for (const auto& w : words) {
        int len = static_cast<int>(Utf8ToUtf16(w).size());
        lens.push_back(len);
        if (maxCol_ < len) maxRow_ = maxCol_ = len;
        sum += len;
    }
    int r = static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(sum))));
    if (maxCol_ < r) maxRow_ = maxCol_ = r;
    if (maxRow_ * maxCol_ < n + sum) {
        ++maxRow_;
        ++maxCol_;
    }
    int longer = 0;
    for (int len : lens)
        if (len > maxRow_ * 0.5) ++longer;
    if (longer > n * 0.5) ++maxRow_;
    if (maxRow_ > 10) maxRow_ = 10;
    if (maxCol_ > 10) maxCol_ = 10;
    isRect_ = maxRow_ != maxCol_;
    int m = tallScreen_ ? std::min(maxRow_, maxCol_) : std::max(maxRow_, maxCol_);
    keySize_ = static_cast<float>(924 / m);
    OnLayoutChange(!isRect_);
}

int LetterLayout::LineSizeIndex() const {
    if (tallScreen_ && isRect_) return std::min(maxCol_, maxRow_) - 4;
    return std::max(maxCol_, maxRow_) - 4;
}

void LetterLayout::ResetGrid() {
    size_t cells = static_cast<size_t>(maxRow_ * maxCol_);
    key_.assign(cells, 0);
    weight_.assign(cells, 0.0f);
    cellScore_.assign(cells, 0.0f);
    RefreshCellScores();
}

void LetterLayout::RefreshCellScores() {
    // Weights are whole numbers and the edge term is 3/4, so these sums are exact and adding them
    // per cell gives the same float as adding every term along the word.
    for (int cy = 0; cy < maxRow_; ++cy) {
        for (int cx = 0; cx < maxCol_; ++cx) {
            const float* row = &weight_[cy * maxCol_];
            float s = row[cx];
            s += cx + 1 < maxCol_ ? row[cx + 1] : kEdge;
            s += cx - 1 >= 1 ? row[cx - 1] : kEdge;
            s += cy + 1 < maxRow_ ? weight_[(cy + 1) * maxCol_ + cx] : kEdge;
            s += cy - 1 >= 1 ? weight_[(cy - 1) * maxCol_ + cx] : kEdge;
            cellScore_[cy * maxCol_ + cx] = s;
        }
    }
}

void LetterLayout::PlaceWord(const std::string& word) {
    if (backWays_.Contains(word)) {
        // The result is keyed by word: a level listing a word twice hides it once.
        LogWarning("LetterLayout: word listed twice, placed once: " + word);
        return;
    }
    std::u16string w = Utf8ToUtf16(word);
    ties_.clear();
    TraversePosition(w);
    Confirm(word, w);
}

void LetterLayout::TraversePosition(const std::u16string& w) {
    if (w.empty()) return;  // an empty word has no placement (it would otherwise fit anywhere)
    // The search runs direction by direction over the start cells each direction allows; the
    // tied candidates are put back in row-major, then direction, order before the draw.
    const int len = static_cast<int>(w.size());
    for (int d = 1; d <= 8; ++d) {
        const int dx = Direction::DirPosArray[d][0], dy = Direction::DirPosArray[d][1];
        const int x0 = dx == -1 ? len - 1 : 0, x1 = dx == 1 ? maxCol_ - len : maxCol_ - 1;
        const int y0 = dy == -1 ? len - 1 : 0, y1 = dy == 1 ? maxRow_ - len : maxRow_ - 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) TraverseDir(w, x, y, d);
    }
    std::sort(ties_.begin(), ties_.end(), [this](const Candidate& a, const Candidate& b) {
        return (a.y * maxCol_ + a.x) * 9 + a.dir < (b.y * maxCol_ + b.x) * 9 + b.dir;
    });
}

void LetterLayout::TraverseDir(const std::u16string& w, int x, int y, int d) {
    const int len = static_cast<int>(w.size());
    const bool diagonal = d >= 5;
    // Every cell adds a score of at least zero, so a walk already above the best score can stop:
    // it could not even tie. (The sums are exact, so this never drops a tie.)
    const bool bounded = !ties_.empty();
    const float best = bounded ? ties_.front().score : 0;
    int shared = 0;
    float sum = 0;
    int idx = y * maxCol_ + x;
    const int step = Direction::DirPosArray[d][1] * maxCol_ + Direction::DirPosArray[d][0];
    for (int k = 0; k < len; ++k, idx += step) {
        char16_t key = key_[idx];
        if (key != 0 && (key != w[k] || ++shared > 1)) return;
        sum += cellScore_[idx];
        if (bounded && (diagonal ? sum * 0.35f : sum) > best) return;
    }
    const float score = diagonal ? sum * 0.35f : sum;
    // Only the candidates tied at the lowest score matter.
    if (ties_.empty() || score < ties_.front().score) {
        ties_.clear();
        ties_.push_back({x, y, d, score});
    } else if (score == ties_.front().score) {
        ties_.push_back({x, y, d, score});
    }
}

void LetterLayout::Confirm(const std::string& word, const std::u16string& w) {
    if (ties_.empty()) {
        LogError("没有任何摆放::" + word);
        return;
    }
    const Candidate c = ties_[Draws().Range(0, static_cast<int>(ties_.size()))];
    backWays_.Add(word, PutWay(word, c.x, c.y, c.dir, c.score));
    ties_.clear();
    const int dx = Direction::DirPosArray[c.dir][0];
    const int dy = Direction::DirPosArray[c.dir][1];
    for (int k = 0; k < static_cast<int>(w.size()); ++k) CalcWeight(c.x + k * dx, c.y + k * dy, w[k]);
    RefreshCellScores();
}

void LetterLayout::CalcWeight(int cx, int cy, char16_t key) {
    if (cx + 1 < maxCol_) weight_[cy * maxCol_ + cx + 1] += 1;
    if (cx - 1 > 0) weight_[cy * maxCol_ + cx - 1] += 1;
    if (cy + 1 < maxRow_) weight_[(cy + 1) * maxCol_ + cx] += 1;
    if (cy - 1 > 0) weight_[(cy - 1) * maxCol_ + cx] += 1;
    weight_[cy * maxCol_ + cx] += 2;
    key_[cy * maxCol_ + cx] = key;
}

void LetterLayout::FillEmpty() {
    // Languages without an alphabet of their own are filled with the English letters.
    const std::u16string* own = CharacterStore::ForLanguage(static_cast<LanguageType>(wordLanguage_));
    const std::u16string& alphabet = own ? *own : CharacterStore::English;
    const int count = static_cast<int>(alphabet.size());
    std::vector<char16_t> drawn(key_.size(), 0);
    for (size_t i = 0; i < key_.size(); ++i)
        if (key_[i] == 0) drawn[i] = alphabet[Draws().Range(0, count)];
    if (cleanGrids_) CleanFillers(drawn, alphabet);
    int n = 0;
    backWays_.Reserve(backWays_.size() + maxRow_ * maxCol_);
    for (int y = 0; y < maxRow_; ++y) {
        for (int x = 0; x < maxCol_; ++x) {
            const size_t i = static_cast<size_t>(y * maxCol_ + x);
            if (key_[i] != 0) continue;
            key_[i] = drawn[i];
            backWays_.Add("Empty_" + std::to_string(n),
                          PutWay(Utf16ToUtf8(std::u16string(1, drawn[i])), x, y, 0, 2));
            ++n;
        }
    }
}

void LetterLayout::CleanFillers(std::vector<char16_t>& drawn, const std::u16string& alphabet) {
    // Judge the grid as the board shows it: word letters win over fillers (the tutorial layout
    // lists a filler under every word letter too).
    GridCleaner::Grid grid{maxRow_, maxCol_, drawn, std::vector<bool>(drawn.size(), true)};
    std::vector<std::u16string> targets;
    for (const auto& [key, way] : backWays_) {
        if (way.dir == 0) continue;
        std::u16string w = Utf8ToUtf16(way.word);
        targets.push_back(w);
        const int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
        for (int k = 0; k < static_cast<int>(w.size()); ++k) {
            const int i = (way.y + k * dy) * maxCol_ + way.x + k * dx;
            grid.letters[i] = w[k];
            grid.filler[i] = false;
        }
    }
    for (const auto& w : words_) {
        std::u16string t = Utf8ToUtf16(w);
        if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(std::move(t));
    }
    // Seeded from the game's seed and this grid, so the same game redraws the same letters.
    uint64_t seed = Draws().SeedValue() ^ 0x636c65616e677269ULL;
    for (char16_t c : grid.letters) seed = (seed ^ c) * 0x100000001b3ULL;
    cleanRandom_.Seed(seed);
    cleaner_.Clean(grid, targets, alphabet, cleanRandom_);
    for (size_t i = 0; i < drawn.size(); ++i)
        if (grid.filler[i]) drawn[i] = grid.letters[i];
}

bool LetterLayout::GuideLayoutFits(const std::vector<std::string>& words) {
    // The fixed places suit the first level's words; any other words get a normal grid.
    static constexpr int kPlaces[3][3] = {
        {2, 0, Direction::East}, {4, 2, Direction::North}, {0, 0, Direction::Southeast}};
    if (words.size() < 3) return false;
    std::u16string grid(25, u'\0');
    for (int i = 0; i < 3; ++i) {
        std::u16string w = Utf8ToUtf16(words[i]);
        if (w.empty()) return false;
        for (int k = 0; k < static_cast<int>(w.size()); ++k) {
            int x = kPlaces[i][0] + k * Direction::DirPosArray[kPlaces[i][2]][0];
            int y = kPlaces[i][1] + k * Direction::DirPosArray[kPlaces[i][2]][1];
            if (x < 0 || y < 0 || x >= 5 || y >= 5) return false;
            char16_t& c = grid[y * 5 + x];
            if (c != 0 && c != w[k]) return false;
            c = w[k];
        }
    }
    return true;
}

void LetterLayout::GuideLayout(const std::vector<std::string>& words) {
    maxRow_ = maxCol_ = 5;
    isRect_ = false;
    OnLayoutChange(true);
    keySize_ = 924 / 5;
    words_ = words;
    ResetGrid();
    OnKeySizeChange();
    backWays_.Clear();
    static constexpr int kPlaces[3][3] = {
        {2, 0, Direction::East}, {4, 2, Direction::North}, {0, 0, Direction::Southeast}};
    for (size_t i = 0; i < words.size() && i < 3; ++i) {
        PutWay way(words[i], kPlaces[i][0], kPlaces[i][1], kPlaces[i][2], 0);
        Point last = Direction::GetLastPoint(way, static_cast<int>(Utf8ToUtf16(words[i]).size()));
        if (words[i].empty() || last.x < 0 || last.y < 0 || last.x >= 5 || last.y >= 5) {
            LogError("LetterLayout: tutorial word does not fit its fixed place: " + words[i]);
            continue;
        }
        if (!backWays_.Contains(words[i])) backWays_.Add(words[i], std::move(way));
    }
    // The grid keys stay empty, so every cell gets a filler; the board lets word letters win.
    FillEmpty();
}

int LetterLayout::GetLevelHash() const {
    std::string joined;
    for (const auto& w : words_) joined += w;
    return LevelHash(Utf8ToUtf16(joined));
}

std::string LetterLayout::LayoutString() const {
    std::string s;
    for (const auto& [key, way] : backWays_) {
        if (!s.empty()) s += ';';
        s += key;
        s += ',';
        s += way.word;
        s += ',';
        s += std::to_string(way.x);
        s += ',';
        s += std::to_string(way.y);
        s += ',';
        s += std::to_string(way.dir);
    }
    return s;
}

void LetterLayout::SaveLayout() {
    if (!progress_ || !progress_->BoardIsSaved()) return;
    progress_->SaveLayout(LayoutString(), GetLevelHash());
}

bool LetterLayout::LoadLayout() {
    if (!progress_ || !progress_->BoardIsSaved()) return false;
    if (auto hash = progress_->SavedLevelHash(); hash && *hash != GetLevelHash()) {
        progress_->ClearSaveKey();
        return false;
    }
    auto saved = progress_->SavedLayout();
    if (!saved) return false;
    if (!ParseLayout(*saved)) {
        // Only SaveLayout writes this key; anything it cannot have written is treated like a
        // layout of other words: start afresh rather than build a broken board.
        LogError("LetterLayout: saved layout is damaged, making a new one");
        backWays_.Clear();
        progress_->ClearSaveKey();
        return false;
    }
    return true;
}

bool LetterLayout::ParseLayout(const std::string& text) {
    if (text.empty()) return false;
    for (std::string_view record : Split(text, ';')) {
        auto f = Split(record, ',');
        int x, y, dir;
        if (f.size() != 5 || f[0].empty() || f[1].empty() || !ParseInt(f[2], x) || !ParseInt(f[3], y) ||
            !ParseInt(f[4], dir) || dir < 0 || dir > 8)
            return false;
        int len = dir == 0 ? 1 : static_cast<int>(Utf8ToUtf16(f[1]).size());
        if (dir == 0 && Utf8ToUtf16(f[1]).size() != 1) return false;
        PutWay way(std::string(f[1]), x, y, dir, 2);
        Point last = Direction::GetLastPoint(way, len);
        if (x < 0 || y < 0 || x >= maxCol_ || y >= maxRow_ || last.x < 0 || last.y < 0 || last.x >= maxCol_ ||
            last.y >= maxRow_)
            return false;
        if (backWays_.Contains(f[0])) return false;
        backWays_.Add(std::string(f[0]), std::move(way));
    }
    return SavedLayoutFits();
}

bool LetterLayout::SavedLayoutFits() const {
    // A save that parses can still be no board of these words: every cell must get exactly one
    // letter, and every word must lie on its own cells. A target missing from the save is fine
    // (the generator drops words it cannot place).
    std::vector<char16_t> cells(static_cast<size_t>(maxRow_ * maxCol_), 0);
    auto fail = [](const std::string& why) {
        LogWarning("LetterLayout: saved layout refused: " + ClipForLog(why, 120));
        return false;
    };
    for (const auto& [key, way] : backWays_) {
        if (way.dir == 0) {
            if (key.rfind("Empty_", 0) != 0) return fail("a one-letter entry that is no filler: " + key);
        } else if (key != way.word || std::find(words_.begin(), words_.end(), key) == words_.end()) {
            return fail("a word that is no target of the level: " + key);
        }
        std::u16string letters = Utf8ToUtf16(way.word);
        const int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
        for (size_t k = 0; k < letters.size(); ++k) {
            char16_t& cell = cells[static_cast<size_t>((way.y + static_cast<int>(k) * dy) * maxCol_ + way.x +
                                                       static_cast<int>(k) * dx)];
            if (cell != 0 && cell != letters[k]) return fail("two letters on one cell, at " + key);
            cell = letters[k];
        }
    }
    if (std::find(cells.begin(), cells.end(), char16_t{0}) != cells.end())
        return fail("cells without letter");
    return true;
}

std::vector<std::string> LetterLayout::GridRows() const {
    std::vector<std::u16string> rows(maxRow_, std::u16string(maxCol_, u'.'));
    // Fillers first, so word letters win on a cell listed twice (the tutorial layout).
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, way] : backWays_) {
            if ((way.dir == 0) != (pass == 0)) continue;
            std::u16string w = Utf8ToUtf16(way.word);
            int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
            int n = way.dir == 0 ? 1 : static_cast<int>(w.size());
            for (int k = 0; k < n && k < static_cast<int>(w.size()); ++k) {
                int cx = way.x + k * dx, cy = way.y + k * dy;
                if (cx >= 0 && cy >= 0 && cx < maxCol_ && cy < maxRow_) rows[cy][cx] = ToUpperChar(w[k]);
            }
        }
    }
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(Utf16ToUtf8(r));
    return out;
}

}  // namespace wl
