#pragma once
// A level pack of the player's own, opened from a file in place of the shipped one: it must
// open as the game's archive and give from one to kMaxLevels levels, each with targets the pack
// tool would give (distinct words of 3 to 10 letters); its catalogue is made here (one
// chapter named after the file, series of ten levels), and its progress lives under a key
// prefix of its own, so the shipped collection's progress is never touched.
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace wl {

struct CustomPack {
    std::string name;            // the chapter's name: the file's name without its extension
    std::string keyPrefix;       // "pack_<name>_<hash>_", kept to safe characters
    std::string packBytes;       // the archive as read
    std::string catalogueBytes;  // a catalogue archive with one entry per interface language
    int levels = 0;

    static constexpr int kSeriesSize = 10;
    // The most levels a pack may have (the shipped one has 1680), and the letters of a target:
    // what the pack tool makes, so that a pack made by hand cannot hold a level that cannot be won.
    static constexpr int kMaxLevels = 5000;
    static constexpr int kMinTargetLetters = 3, kMaxTargetLetters = 10;

    // Nullopt with `error` set when the bytes are no pack the game can play.
    static std::optional<CustomPack> Open(std::string_view bytes, const std::string& fileName,
                                          std::string& error);
    // The catalogue JSON of `levels` levels in series of ten under one chapter.
    static std::string CatalogueJson(const std::string& chapterName, int levels);
    // Keys every collection shares: the interface settings are the player's, not a collection's.
    static std::set<std::string, std::less<>> SharedKeys();
};

}  // namespace wl
