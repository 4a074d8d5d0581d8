#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wl {

DataFolderLock::Result DataFolderLock::Take(const std::string& folder, std::unique_ptr<DataFolderLock>& out,
                                            std::string& problem) {
    out.reset();
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path += kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            problem = std::string(kHeldMessage) + " (" + folder + ")";
            return Result::HeldByAnother;
        }
        problem = "cannot lock " + path + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    out.reset(new DataFolderLock(fd));
    return Result::Taken;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file lets the lock go
}

}  // namespace wl
