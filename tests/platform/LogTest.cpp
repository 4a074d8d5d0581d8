/*
 * Checks the log through both of its ways out: a sink given by the test, and standard error when
 * there is none. Sink and level are shared by the whole process, so each test keeps the sink that
 * SetLogSink hands back and restores it. The standard error tests point descriptor 2 at a file for
 * a while and then compare the file's whole text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"

namespace wl {
namespace {

TEST(Log, LevelsFilterAndSinksReplaceEachOther) {
    std::vector<std::pair<LogLevel, std::string>> got;
    LogSink original =
        SetLogSink([&](LogLevel l, std::string_view m) { got.emplace_back(l, std::string(m)); });
    // From here "d" and "i" are dropped; after the change to Debug "d2" passes, which makes three
    // lines in all.
    SetLogLevel(LogLevel::Warning);
    LogDebug("d");
    LogInfo("i");
    LogWarning("w");
    LogError("e");
    SetLogLevel(LogLevel::Debug);
    LogDebug("d2");
    LogSink mine = SetLogSink(original);
    ASSERT_TRUE(mine);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (std::pair<LogLevel, std::string>{LogLevel::Warning, "w"}));
    EXPECT_EQ(got[1].second, "e");
    EXPECT_EQ(got[2].second, "d2");
}

TEST(Log, WithoutASinkLinesGoToStderrWithTheirLevel) {
    test::TempDir dir;
    LogSink previous = SetLogSink({});
    // Text still buffered from before would otherwise land in the test's file.
    std::fflush(stderr);
    int saved = ::dup(2);
    std::FILE* file = std::fopen((dir / "err.txt").c_str(), "w");
    ASSERT_TRUE(file);
    ::dup2(::fileno(file), 2);
    LogError("disk is full");
    LogInfo("started");
    // Has to come before descriptor 2 is switched back, or buffered lines would miss the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    SetLogSink(previous);
    EXPECT_EQ(test::ReadFileBytes(dir / "err.txt"), "[error] disk is full\n[info] started\n");
}

TEST(Log, ARepeatedLineIsWrittenOnceThenCounted) {
    test::TempDir dir;
    LogSink previous = SetLogSink({});
    // Ends any run left by earlier tests, so its count is not written into this test's file.
    FlushLog();
    int saved = ::dup(2);
    std::FILE* file = std::fopen((dir / "err.txt").c_str(), "w");
    ASSERT_TRUE(file);
    ::dup2(::fileno(file), 2);
    for (int i = 0; i < 100000; ++i) LogWarning("bKGD: CRC error");
    LogWarning("bKGD: CRC error again");  // another line ends the run
    LogError("same words, other level");
    LogWarning("same words, other level");
    LogInfo("held");
    LogInfo("held");
    // The flush also forgets the line, so the next "held" is written in full again.
    FlushLog();  // at exit: the count of the last run is not lost
    LogInfo("held");
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    SetLogSink(previous);
    EXPECT_EQ(test::ReadFileBytes(dir / "err.txt"),
              "[warning] bKGD: CRC error\n"
              "[warning] (the line above came 99999 more times)\n"
              "[warning] bKGD: CRC error again\n"
              "[error] same words, other level\n"
              "[warning] same words, other level\n"
              "[info] held\n"
              "[info] (the line above came 1 more time)\n"
              "[info] held\n");
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
    std::vector<std::string> lines;
    // The sink appends without a lock of its own, so the log must call it for one thread at a
    // time.
    LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                LogInfo("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // All writers must have finished before the sink is replaced and the list is read.
    for (auto& th : threads) th.join();
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 4000u);
    for (const std::string& l : lines) ASSERT_EQ(l.rfind("thread ", 0), 0u) << l;
}

}  // namespace
}  // namespace wl
