/*
 * Commands that inspect the game's content from the command line: they print the level pack, one
 * level, a language's catalogue, a text's hash or a validation report. The entry point at the end
 * picks the command, checks the assets folder and opens the files; each listing command then
 * builds its own set of stores over them, with preferences held in memory. Results go to out as
 * JSON, except the hash, which is a plain line. Messages go to err, and any failure returns 1.
 */
#include "tool/ContentCommands.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/ContentValidator.h"
#include "content/GameConfig.h"
#include "content/LevelData.h"
#include "content/LevelHash.h"
#include "content/WordDictionary.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {

namespace {

using Json = nlohmann::ordered_json;

// Assets on disk; the data folder given, or a scratch one that goes away with the run.
class ToolFiles {
  public:
    // With no data folder given, mkdtemp makes a fresh one. It overwrites the X's in pattern with
    // the unique name, so it needs that writable buffer, and the result is copied to both data and
    // scratch_ before pattern goes out of scope.
    explicit ToolFiles(const ToolOptions& o) {
        std::string data = o.dataDir;
        if (data.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "wordlamp-tool-XXXXXX").string();
            if (char* made = mkdtemp(pattern.data())) scratch_ = data = made;
        }
        files_ = std::make_unique<DiskFiles>(o.assetsDir, data);
    }
    // Removes only a folder made by the constructor, never one the user named. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    ~ToolFiles() {
        std::error_code ec;
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
    }
    wl::Files& files() { return *files_; }

  private:
    // Empty when the caller supplied the data folder; that is what protects it from removal.
    std::string scratch_;
    std::unique_ptr<DiskFiles> files_;
};

// Accepts the text only if all of it is a number that fits an int, so "7a", "" and "4294967297"
// are all refused.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The language value of a two-letter code ("en") or of its number; -1 when unknown.
int LanguageOf(const std::string& code) {
    int n = 0;
    // Text that parses as a number is settled here: an out of range one gives -1 and is not tried
    // as a code.
    if (ParseInt(code, n)) return n >= 0 && n < kLanguageCount ? n : -1;
    for (int i = 0; i < kLanguageCount; ++i)
        if (LanguageService::LanguageCode(i) == code) return i;
    return -1;
}

// Json is the ordered variant, so the keys print in the order written here.
Json LevelJson(const WordLevel& level) {
    Json words = Json::array();
    for (const auto& w : level.puzzleItems) words.push_back(w);
    return Json{
        {"order", level.order}, {"name", level.LevelName}, {"passage", level.original}, {"words", words}};
}

// The content stores a command needs, on the real assets and a throw-away preference store.
struct Stores {
    // Members are declared in the order they are built, each store after those it is given.
    // Destruction runs backwards, so colors goes before chapters and prefs goes last; keep this
    // order when adding a store.
    MemoryPrefStore prefs;
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<LevelData> levels;
    std::unique_ptr<ChapterData> chapters;
    std::unique_ptr<ColorConfig> colors;
    Stores(wl::Files& files, int languageValue) {
        // Must be set before the language service is constructed on these preferences, since the
        // level and chapter stores are then built on that service.
        prefs.SetInt("language", languageValue);
        language = std::make_unique<LanguageService>(files, prefs);
        levels = std::make_unique<LevelData>(files, *language);
        chapters = std::make_unique<ChapterData>(files, *language, *levels);
        colors = std::make_unique<ColorConfig>(*chapters);
        chapters->Start();
    }
};

int Levels(wl::Files& files, std::ostream& out, std::ostream& err) {
    Stores s(files, 0);
    // An empty list is taken as a pack that could not be read, so the command fails rather than
    // print a count of 0.
    if (s.levels->allLevelsData.empty()) {
        err << "wordlamp-tool: the level pack " << LevelData::kPackResource << " could not be read\n";
        return 1;
    }
    Json sections = Json::array();
    for (const auto& node : s.levels->sectionDic)
        sections.push_back({{"name", node.Name},
                            {"start", node.startLevel},
                            {"end", node.endLevel},
                            {"count", node.lineCount}});
    out << Json{{"count", s.levels->Count()}, {"sections", sections}}.dump(
               2, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    return 0;
}

int Level(wl::Files& files, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int n = 0;
    // The count is tested first, so args[0] is read only when it exists.
    if (args.size() != 1 || !ParseInt(args[0], n)) {
        err << "wordlamp-tool: level needs one level number\n";
        return 1;
    }
    Stores s(files, 0);
    auto level = s.levels->LevelAt(n);
    if (!level) {
        err << "wordlamp-tool: no level " << args[0] << " (the pack has " << s.levels->Count() << ")\n";
        return 1;
    }
    Json j = LevelJson(*level);
    // The section is the level name up to its last space: "Forest Walk 12" gives "Forest Walk". A
    // name without a space is used whole.
    auto space = level->LevelName.rfind(' ');
    j["section"] = space == std::string::npos ? level->LevelName : level->LevelName.substr(0, space);
    // The key is left out altogether when the level belongs to no series.
    if (auto series = level->Series()) j["series"] = series->name;
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int Catalogue(wl::Files& files, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A wrong number of arguments and an unknown language both end as -1 and share one message.
    // Past that check, args[0] is sure to exist.
    int language = args.size() == 1 ? LanguageOf(args[0]) : -1;
    if (language < 0) {
        err << "wordlamp-tool: catalogue needs one language code (en, de, fr, ...)\n";
        return 1;
    }
    Stores s(files, language);
    if (s.chapters->allChapters.empty()) {
        err << "wordlamp-tool: no catalogue for \"" << args[0] << "\" in " << ChapterData::kCatalogueResource
            << "\n";
        return 1;
    }
    Json chapters = Json::array();
    for (const auto& c : s.chapters->allChapters) {
        Json series = Json::array();
        for (const auto& w : c->wordSeriesInChapter) {
            // The theme and text colours are looked up by the series name, while dark_title is
            // decided from the series object; the rest is copied from the series as loaded.
            series.push_back({{"name", w->name},
                              {"levels", w->levels},
                              {"first", w->firstLevelAtSet},
                              {"last", w->lastLevelAtSet},
                              {"fill_color", w->fill_color},
                              {"digit_color", w->digit_color},
                              {"theme_color", s.colors->getThemeColor(w->name)},
                              {"text_color", s.colors->getTextColor(w->name)},
                              {"dark_title", s.colors->textColorShouldBeDeepBlueForSeries(w.get())},
                              {"bgimg", w->bgimg}});
        }
        chapters.push_back({{"name", c->package_name},
                            {"index", c->indexOfAllChapter},
                            {"first", c->firstLevelAtChapter},
                            {"last", c->lastLevelAtChapter},
                            {"series", series}});
    }
    out << Json{{"language", LanguageService::LanguageCode(language)}, {"chapters", chapters}}.dump(
               2, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    return 0;
}

int Hash(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "wordlamp-tool: hash needs one text (quote it if it has spaces)\n";
        return 1;
    }
    out << LevelHash(std::string_view(args[0])) << "\n";
    return 0;
}

}  // namespace

// The order of checks matters: hash runs before the assets are looked for, as it needs none, and
// an unknown command is reported as such even when the assets folder is missing too. Without
// verbose the log level is raised to errors first.
int RunContentCommand(const std::string& command, const std::vector<std::string>& args,
                      const ToolOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.verbose) SetLogLevel(LogLevel::Error);
    if (command == "hash") return Hash(args, out, err);
    if (command != "levels" && command != "level" && command != "catalogue" && command != "check") {
        err << "wordlamp-tool: unknown command \"" << command << "\" (try --help)\n";
        return 1;
    }
    std::error_code ec;
    // With the error code overload, a path that is missing or cannot be examined gives false
    // instead of an exception.
    if (!std::filesystem::is_directory(options.assetsDir, ec)) {
        err << "wordlamp-tool: no assets folder at " << options.assetsDir << " (use --assets DIR)\n";
        return 1;
    }
    // Lives until this function returns, so a scratch data folder lasts for the whole command and
    // goes on every return below.
    ToolFiles tf(options);
    if (command == "levels") return Levels(tf.files(), out, err);
    if (command == "level") return Level(tf.files(), args, out, err);
    if (command == "catalogue") return Catalogue(tf.files(), args, out, err);
    // Only check gets this far, since every other accepted name has returned. A new command must
    // be added both to the list of names above and to these branches, or it would be refused or
    // run as a check.
    ContentReport report = ContentValidator::Validate(tf.files());
    // The full report is printed whether or not it passed; the exit code and the short message on
    // err tell the two apart.
    out << report.ToJson() << "\n";
    if (!report.ok()) {
        err << "wordlamp-tool: check found " << report.problems.size()
            << " problem(s); first: " << report.problems.front() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace wl
