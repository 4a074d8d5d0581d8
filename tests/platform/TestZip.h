#pragma once
// Writes small ZIP archives for the archive tests: stored or deflated entries, optionally with
// traditional PKWARE encryption, and optionally lying about their size in the headers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl::test {

struct TestZipEntry {
    std::string name;
    std::string data;
    bool deflate = false;
    std::string password;                 // empty: not encrypted
    std::optional<uint32_t> claimedSize;  // written as the uncompressed size instead of the real one
};

std::string MakeZip(const std::vector<TestZipEntry>& entries);

}  // namespace wl::test
