/*
 * Runs helper programs without blocking the caller: Start spawns one and returns its handle, and
 * Poll does the rest, reading the pipes, enforcing deadlines, reaping and calling back. Callbacks
 * run only inside Poll, even for a program that could not start, whose failure waits in finished_.
 * The owner has to keep calling Poll, or full pipes stall the programs, time-outs do not fire and
 * results do not arrive. A child stays in children_ from its spawn until Poll has seen it end.
 * Nothing is locked, so calls must not overlap between threads.
 */
#include "platform/desktop/PosixProcessLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace wl {

struct PosixProcessLauncher::Child {
    pid_t pid = -1;
    int handle = 0;
    // Set by Kill, while a time-out sets result.timedOut; either one makes the exit code -1.
    bool killed = false;
    int out = -1, err = -1;  // read ends, non-blocking; -1 once at end of file
    ProcessResult result;
    Done done;
    std::string program;
    bool exited = false;
    // The maximum stands for no time-out, as the clock does not reach it.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

namespace {

// Resetting to -1 makes a second call, or one on a descriptor never opened, do nothing.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads what is there; closes the pipe at its end.
void Drain(int& fd, std::string& into) {
    char buf[4096];
    while (fd >= 0) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            // Beyond the cap bytes are still read but dropped, so the program does not block on a
            // full pipe. With 65000 bytes held, 536 more are kept.
            std::size_t room =
                PosixProcessLauncher::kOutputCap - std::min(into.size(), PosixProcessLauncher::kOutputCap);
            into.append(buf, std::min(static_cast<std::size_t>(n), room));
        } else if (n == 0) {
            CloseFd(fd);
        } else if (errno == EINTR) {
            continue;
        } else {
            // EAGAIN only means the pipe is empty for now, so it stays open for the next Poll;
            // another error ends it.
            if (errno != EAGAIN && errno != EWOULDBLOCK) CloseFd(fd);
            return;
        }
    }
}

bool MakePipe(int fds[2]) {
    // Only the read end becomes non-blocking; the program gets an ordinary blocking pipe to write
    // to.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return true;
}

}  // namespace

PosixProcessLauncher::PosixProcessLauncher() = default;

PosixProcessLauncher::~PosixProcessLauncher() {
    for (auto& c : children_) {
        CloseFd(c->out);
        CloseFd(c->err);
        // One last look, so that a program that has ended leaves no zombie behind.
        if (!c->exited) ::waitpid(c->pid, nullptr, WNOHANG);
    }
}

// Returns 0 when nothing was started; real handles count up from 1. The callback is not called
// from here, so a caller may finish its own setup first.
int PosixProcessLauncher::Start(const std::vector<std::string>& argv, Done done, ProcessOptions options) {
    ProcessResult fail;
    if (argv.empty() || argv[0].empty()) {
        fail.error = "no program given";
        finished_.emplace_back(std::move(done), fail);
        return 0;
    }
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    if (options.captureOutput && (!MakePipe(out) || !MakePipe(err))) {
        // The message is built before the closes, which may change errno.
        fail.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        CloseFd(out[0]), CloseFd(out[1]), CloseFd(err[0]), CloseFd(err[1]);
        LogWarning("cannot start " + argv[0] + ": " + fail.error);
        finished_.emplace_back(std::move(done), fail);
        return 0;
    }
    // The child carries these actions out in the order they are added: the pipe ends must be
    // copied to 1 and 2 before everything from 3 up is closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // Nothing of the game's (its database, its window, its sound device) stays open in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Blocked and ignored signals are inherited across a spawn, so the child gets an empty mask
    // and default handling for these four.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno; it looks the
    // program up in PATH.
    int rc = ::posix_spawnp(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must give up its write ends, or the pipes would not reach end of file when the
    // program closes its own.
    CloseFd(out[1]);
    CloseFd(err[1]);
    if (rc != 0) {
        CloseFd(out[0]);
        CloseFd(err[0]);
        fail.error = std::string(std::strerror(rc));
        LogWarning("cannot start " + argv[0] + ": " + fail.error);
        finished_.emplace_back(std::move(done), fail);
        return 0;
    }
    auto child = std::make_unique<Child>();
    child->pid = pid;
    child->out = out[0];
    child->err = err[0];
    child->done = std::move(done);
    child->program = argv[0];
    child->result.started = true;
    child->handle = ++nextHandle_;
    const int handle = child->handle;
    if (options.timeoutSeconds > 0)
        child->deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options.timeoutSeconds));
    children_.push_back(std::move(child));
    return handle;
}

// Only sends the signal; the child is reaped, and its callback called, by a later Poll.
void PosixProcessLauncher::Kill(int handle) {
    for (auto& c : children_)
        if (c->handle == handle && !c->exited && !c->killed) {
            ::kill(c->pid, SIGKILL);
            c->killed = true;
        }
}

void PosixProcessLauncher::Poll() {
    // Callbacks may start programs of their own: collect first, call after.
    std::vector<std::pair<Done, ProcessResult>> ready = std::move(finished_);
    finished_.clear();
    const auto now = std::chrono::steady_clock::now();
    for (auto it = children_.begin(); it != children_.end();) {
        Child& c = **it;
        Drain(c.out, c.result.output);
        Drain(c.err, c.result.error);
        // Checked before waitpid, so a program first seen ended after its deadline still counts as
        // timed out. The timedOut test keeps the signal and the log line to one each.
        if (!c.exited && !c.result.timedOut && now >= c.deadline) {
            ::kill(c.pid, SIGKILL);
            c.result.timedOut = true;
            LogWarning(c.program + " took too long and was stopped");
        }
        if (!c.exited) {
            int status = 0;
            pid_t r = ::waitpid(c.pid, &status, WNOHANG);
            if (r == c.pid) {
                c.exited = true;
                // A program that returns 3 gives 3; one ended by a signal, by Kill or by the
                // time-out gives -1.
                c.result.exitCode =
                    WIFEXITED(status) && !c.result.timedOut && !c.killed ? WEXITSTATUS(status) : -1;
            } else if (r < 0 && errno == ECHILD) {
                c.exited = true;  // someone else reaped it
            }
        }
        // A child of the program may hold the pipes open for long: once the program has ended,
        // its answer is what it wrote so far.
        if (c.exited) {
            // Read again, since the program may have written its last bytes between the first read
            // and its end.
            Drain(c.out, c.result.output);
            Drain(c.err, c.result.error);
            CloseFd(c.out);
            CloseFd(c.err);
            ready.emplace_back(std::move(c.done), std::move(c.result));
            it = children_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [done, result] : ready)
        if (done) done(result);
}

}  // namespace wl
