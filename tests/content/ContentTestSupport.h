#pragma once
// Shared fixtures of the content tests: real encrypted archives made with `zip -P` in a scratch
// folder, a captured log, and a set of content files in memory.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/testing/MemoryFiles.h"

namespace wl::test {

inline std::string Password() {
    return WORDLAMP_ARCHIVE_PASSWORD;
}

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wl-content-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A ZIP of `entries` (name, content) in the given order, encrypted with `password` (traditional
// PKWARE) unless it is empty; `store` keeps entries uncompressed.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                           const std::string& password = Password(), bool store = false) {
    ScratchDir dir;
    std::string names;
    for (const auto& [name, content] : entries) {
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        names += " '" + name + "'";
    }
    std::string zip = (dir.path() / "out.zip").string();
    std::string cmd = "cd '" + dir.path().string() + "' && zip -q -X " + (store ? "-0 " : "") +
                      (password.empty() ? "" : "-P '" + password + "' ") + "'" + zip + "'" + names;
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(zip, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An archive with no entry at all: just the end-of-central-directory record.
inline std::string EmptyZip() {
    return std::string("PK\x05\x06", 4) + std::string(18, '\0');
}

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { SetLogSink(previous_); }
    bool Contains(std::string_view part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [level, line] : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Whether a line of at least warning level holds `part`.
    bool Warned(std::string_view part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [level, line] : lines_)
            if (level >= LogLevel::Warning && line.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(std::string_view part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& [level, line] : lines_) n += line.find(part) != std::string::npos;
        return n;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    LogSink previous_;
};

// Interface texts for two languages, enough for the language service to start.
inline void AddLocalization(MemoryFiles& files) {
    files.SetAsset("LocalizationConfig.json",
                   R"({"EN":"English","DE":"Deutsch","FR":"Francais","ES":"Espanol","IT":"Italiano",
                       "NL":"Nederlands","DA":"Dansk","PT":"Portugues","PL":"Polski","SE":"Svenska",
                       "CS":"Cestina","HU":"Magyar","JP":"Japanese","FI":"Suomi","NO":"Norsk","RU":"Russkij"})");
    files.SetAsset("Localization/English/ui.json", R"({"PLAY":"PLAY","Level":"Level {0}"})");
    files.SetAsset("Localization/Deutsch/ui.json", R"({"PLAY":"SPIELEN"})");
}

// A level line: "BOOK C:V#passage#w1;w2".
inline std::string PackOf(const std::vector<std::string>& lines, const std::string& eol = "\n") {
    std::string out;
    for (const auto& l : lines) out += l + eol;
    return out;
}

}  // namespace wl::test
