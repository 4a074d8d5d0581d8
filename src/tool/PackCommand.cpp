/*
 * Turns a text file into an encrypted level pack and prints a JSON summary of the levels made. The
 * arguments and the input are checked first, then the text is read whole and given to the level
 * builder, which asks the game's own dictionary for word meanings. The zip is opened once in
 * memory before anything reaches the output path, and it gets there through a temporary file and a
 * rename. Each failure writes to `err` and returns 1; the summary goes to `out` only after the
 * rename succeeded.
 */
#include "tool/PackCommand.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/LanguageService.h"
#include "board/LevelPackBuilder.h"
#include "content/ArchivePassword.h"
#include "content/CustomPack.h"
#include "content/LevelData.h"
#include "content/WordDictionary.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/ZipWriter.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {

namespace {

constexpr std::size_t kMaxTextBytes = 16u << 20;  // a whole Bible is about 4 MB

// The readers' log lines stay out of the tool's output unless asked for.
class QuietLog {
  public:
    // The sink in place before is kept only when quiet, as the destructor puts it back only then.
    explicit QuietLog(bool quiet) : quiet_(quiet) {
        if (quiet_) previous_ = SetLogSink([](LogLevel, std::string_view) {});
    }
    ~QuietLog() {
        if (quiet_) SetLogSink(previous_);
    }

  private:
    bool quiet_;
    LogSink previous_;
};

}  // namespace

int RunPackCommand(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out,
                   std::ostream& err) {
    std::string input, output;
    for (size_t i = 0; i < args.size(); ++i) {
        // "--out" as the last argument has no value, so it falls through to the error branch, as a
        // second text file does. When "--out" is given twice, the later path wins.
        if (args[i] == "--out" && i + 1 < args.size()) {
            output = args[++i];
        } else if (input.empty() && args[i].rfind("--", 0) != 0) {
            input = args[i];
        } else {
            err << "wordlamp-tool: pack: unexpected argument \"" << args[i] << "\"\n";
            return 1;
        }
    }
    if (input.empty() || output.empty()) {
        err << "usage: wordlamp-tool pack TEXTFILE --out PACK\n";
        return 1;
    }
    std::error_code ec;
    // A directory also exists, so it needs a test of its own. The error_code overloads keep a path
    // that cannot be examined from throwing.
    if (std::filesystem::is_directory(input, ec) || !std::filesystem::exists(input, ec)) {
        err << "wordlamp-tool: pack: no text file \"" << input << "\"\n";
        return 1;
    }
    // A file of exactly 16,777,216 bytes still passes. When the size cannot be read, file_size
    // returns the largest value, so the file is refused here too.
    if (std::filesystem::file_size(input, ec) > kMaxTextBytes) {
        err << "wordlamp-tool: pack: \"" << input << "\" is larger than " << (kMaxTextBytes >> 20) << " MB\n";
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This catches a file that could not be opened. An empty file does not fail here, because
    // inserting nothing marks `text` as failed and not `in`; the builder then gets an empty
    // string.
    if (!in) {
        err << "wordlamp-tool: pack: cannot read \"" << input << "\"\n";
        return 1;
    }

    // The meanings the game's dictionary shows decide which words mean something.
    std::string scratch = (std::filesystem::temp_directory_path() / "wordlamp-tool-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so `scratch` holds the real path from
    // here on. The folder is made even when a data folder was given, and is then just removed
    // again.
    if (!mkdtemp(scratch.data())) {
        err << "wordlamp-tool: pack: cannot make a scratch folder\n";
        return 1;
    }
    PackBuild build;
    {
        // Declared first in the block, so it is destroyed last: the log stays muted while the
        // dictionary and the files are torn down.
        QuietLog quiet(!options.verbose);
        DiskFiles files(options.assetsDir, options.dataDir.empty() ? scratch : options.dataDir);
        MemoryPrefStore prefs;
        LanguageService language(files, prefs);
        WordDictionary dictionary(files, prefs, language);
        // The wait comes before the count, so that a dictionary still being built is not taken for
        // an empty one.
        dictionary.WaitForBuilds();
        if (dictionary.MeaningCount() == 0) {
            std::filesystem::remove_all(scratch, ec);
            err << "wordlamp-tool: pack: no word meanings under " << options.assetsDir
                << " (build the content first)\n";
            return 1;
        }
        LevelPackBuilder builder([&dictionary](std::string_view w) { return dictionary.FindMeaning(w); });
        // A large text takes minutes: say how far it is.
        build = builder.Build(text.str(), std::filesystem::path(input).stem().string(),
                              [&err](int line, int lines, int levels) {
                                  err << "wordlamp-tool: pack: line " << line << " of " << lines << ", "
                                      << levels << " levels so far\n"
                                      << std::flush;
                              });
    }
    // The block has ended, so the files and the dictionary that may have used this folder are gone
    // before it is deleted.
    std::filesystem::remove_all(scratch, ec);
    for (const auto& w : build.warnings) err << "wordlamp-tool: pack: " << input << ": " << w << "\n";
    // Warnings alone do not stop the command; only a build error does.
    if (!build.error.empty()) {
        err << "wordlamp-tool: pack: " << input << ": " << build.error << "\n";
        return 1;
    }
    const std::string zip = WriteEncryptedZip({{"bible_level_en", build.Text()}}, ArchivePassword());
    // Checked as the game will open it, then written whole or not at all.
    std::string why;
    if (!CustomPack::Open(zip, output, why)) {
        err << "wordlamp-tool: pack: the pack made does not open: " << why << "\n";
        return 1;
    }
    // The temporary file lies beside the target, so the rename stays within one folder and an
    // existing pack remains untouched until the new one is complete.
    const std::string temp = output + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(zip.data(), static_cast<std::streamsize>(zip.size()));
        // One test covers a failed open, write or flush, because the stream keeps its failed
        // state. The inner block closes the file before the rename.
        if (!f.flush()) {
            std::filesystem::remove(temp, ec);
            err << "wordlamp-tool: pack: cannot write \"" << output << "\"\n";
            return 1;
        }
    }
    std::filesystem::rename(temp, output, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        err << "wordlamp-tool: pack: cannot write \"" << output << "\"\n";
        return 1;
    }
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& l : build.levels)
        levels.push_back({{"line", l.sourceLine}, {"name", l.name}, {"words", l.words}});
    // Invalid UTF-8 in a name or path is printed as the replacement character; by default dump
    // would throw, after the pack was already written.
    out << nlohmann::ordered_json{{"out", output}, {"count", build.levels.size()}, {"levels", levels}}.dump(
               2, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    return 0;
}

}  // namespace wl
