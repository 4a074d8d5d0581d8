#pragma once
// One game a data folder: an exclusive flock on "wordlamp.lock" in it, held for the whole run and
// let go by the kernel when the process ends in any way. A second game on the same folder would
// load the progress, play on an old copy of it and write that back over the first game's.
#include <memory>
#include <string>

namespace wl {

class DataFolderLock {
  public:
    enum class Result { Taken, HeldByAnother, Unavailable };
    static constexpr const char* kFileName = "wordlamp.lock";
    static constexpr const char* kHeldMessage = "Wordlamp is already running with this data folder";

    // Tries once, never waits. Unavailable (a read-only folder, a file system without locks) is
    // logged; the caller may run on without the lock.
    static Result Take(const std::string& folder, std::unique_ptr<DataFolderLock>& out, std::string& problem);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace wl
