/*
 * Two commands of the tool run the board code without the game: one lays out a level's words and
 * prints the resulting grid, the other snaps a drag to a target cell. Both walk their arguments by
 * hand, skip options meant for the tool itself, and print JSON to out and messages to err. Layout
 * returns 2 for arguments it cannot use and 1 when the pack or the level is not there. Snap needs
 * no assets, so its failures all return 2.
 */
#include "tool/BoardCommands.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/LanguageService.h"
#include "board/Direction.h"
#include "board/LetterLayout.h"
#include "board/TargetPointModel.h"
#include "content/LevelData.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {

namespace {

// The whole text must be the number: "12x" stops at the x, so p is not the end and the result is
// false. Empty text and values too large for long long fail too.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Looks for assets beside the running program, so the working folder does not matter; when the
// link cannot be read it falls back to "assets" under the working folder.
std::string ExeAssets() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : (exe.parent_path() / "assets").string();
}

}  // namespace

int RunLayoutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string assets = ExeAssets();
    long long level = 0, seed = 0;
    bool haveLevel = false, haveSeed = false, tall = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--assets" || a == "--data-dir" || a == "--seed") {
            if (i + 1 >= args.size()) {
                err << "layout: " << a << " needs a value\n";
                return 2;
            }
            const std::string& v = args[++i];
            if (a == "--assets") assets = v;
            // The assignment inside the test records whether a seed was given, so a seed of 0
            // still counts as one.
            if (a == "--seed" && !(haveSeed = ParseInt(v, seed))) {
                err << "layout: --seed needs a whole number, not '" << v << "'\n";
                return 2;
            }
        } else if (a == "--tall" || a == "--wide") {
            tall = a == "--tall";
        } else if (a.rfind("--", 0) == 0) {
            continue;  // the tool's own options
        } else if (!haveLevel) {
            if (!ParseInt(a, level)) {
                err << "layout: level must be a number, not '" << a << "'\n";
                return 2;
            }
            haveLevel = true;
        } else {
            err << "layout: unexpected argument '" << a << "'\n";
            return 2;
        }
    }
    if (!haveLevel) {
        err << "usage: wordlamp-tool layout N [--seed S] [--tall|--wide]\n";
        return 2;
    }
    DiskFiles files(assets, (std::filesystem::temp_directory_path() / "wordlamp-tool-layout").string());
    MemoryPrefStore prefs;
    LanguageService language(files, prefs);
    LevelData levels(files, language);
    if (levels.Count() == 0) {
        err << "layout: no level pack under " << assets << "\n";
        return 1;
    }
    // Checked before narrowing: 4294967297 must not become level 1.
    auto lv = level >= 1 && level <= levels.Count() ? levels.LevelAt(static_cast<int>(level)) : nullptr;
    if (!lv) {
        err << "layout: no level " << level << " (the pack has 1 to " << levels.Count() << ")\n";
        return 1;
    }
    // A negative seed wraps when cast, so -1 becomes 18446744073709551615 and is still a usable,
    // repeatable seed.
    Random random(haveSeed ? static_cast<uint64_t>(seed) : RandomSeedFromSystem());
    LetterLayout layout(random);
    layout.SetTallScreen(tall);
    layout.Generate(lv->puzzleItems);
    nlohmann::json j;
    j["level"] = lv->order;
    j["name"] = lv->LevelName;
    j["words"] = lv->puzzleItems;
    std::vector<std::string> unplaced;
    // Read after Generate: a word of the level without an entry in BackWays is reported as
    // unplaced.
    for (const auto& w : lv->puzzleItems)
        if (!layout.BackWays().Contains(w)) unplaced.push_back(w);
    j["unplaced"] = unplaced;
    j["rows"] = layout.MaxRow();
    j["cols"] = layout.MaxCol();
    j["KeySize"] = layout.KeySize();
    j["LineSizeIndex"] = layout.LineSizeIndex();
    j["layout"] = layout.LayoutString();
    j["grid"] = layout.GridRows();
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int RunSnapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<long long> v;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--assets" || a == "--data-dir") {
            ++i;
            continue;
        }
        long long n;
        // Only a double dash marks an option, so "-3" goes on to be read as a negative coordinate.
        if (a.rfind("--", 0) == 0 && !ParseInt(a, n)) continue;
        // The bound of one million either way keeps the later casts to int lossless.
        if (!ParseInt(a, n) || n < -1000000 || n > 1000000) {
            err << "snap: '" << a << "' is not a cell coordinate\n";
            return 2;
        }
        v.push_back(n);
    }
    if (v.size() != 4) {
        err << "usage: wordlamp-tool snap SX SY EX EY\n";
        return 2;
    }
    Point start(static_cast<int>(v[0]), static_cast<int>(v[1]));
    Point end(static_cast<int>(v[2]), static_cast<int>(v[3]));
    Point t = TargetPointModel::GetTargetPoint(start, end);
    nlohmann::json j;
    j["x"] = t.x;
    j["y"] = t.y;
    // Direction is taken from the start to the snapped point, not to the raw end of the drag.
    j["dir"] = Direction::getDirection(start, t);
    out << j.dump() << "\n";
    return 0;
}

}  // namespace wl
