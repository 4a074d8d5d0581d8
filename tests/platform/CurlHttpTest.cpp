/*
 * Runs the HTTP client against a small web server on the loopback address and checks what its
 * callbacks report for answers, errors, redirects, timeouts, cancelling and oversized bodies. The
 * server listens on its own thread, while the test thread starts requests with Get and drives them
 * with Poll; callbacks come out of Poll, never out of Get or Cancel. The slow handler and the
 * teardown share a flag guarded by a mutex. Teardown frees that handler first, then closes the
 * client, then stops and joins the server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/CurlHttp.h"
#include "platform/Log.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

class CurlHttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetLogSink hands back a sink, which is kept here and installed again in TearDown, so the
        // silence ends with the test.
        quiet_ = SetLogSink([](LogLevel, std::string_view) {});
        server_.Get("/WordServer/config.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"coins\": 40}", "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Holds the answer back until TearDown sets release_, or for 5 seconds. The predicate
            // keeps a spurious wake-up from answering early.
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/WordServer/config.json");
        });
        // /hops/N redirects N more times on this host, then answers.
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The pattern lets only digits through to stoi. /hops/3 goes by way of 2 and 1 to 0,
            // which makes three redirects before the answer; /hops/4 needs a fourth.
            const int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/hops/" + std::to_string(left - 1));
        });
        server_.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(port_) + "/WordServer/config.json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // A failure here leaves SetUp before the thread exists. TearDown runs all the same, which
        // is why it asks joinable() before joining.
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(5ms);
    }
    void TearDown() override {
        {
            // The flag changes under the mutex so that a handler between its check and its sleep
            // cannot miss the notification. Without the release, a waiting /slow handler could
            // hold up the server's stop for seconds.
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        // Closing the client first ends its kept-alive connections, so the server stops at once.
        owned_.reset();
        server_.stop();
        if (thread_.joinable()) thread_.join();
        SetLogSink(quiet_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Polls as a frame loop would until the callback ran (or a generous deadline passes).
    std::optional<HttpResponse> Fetch(const std::string& url, double timeout) {
        std::optional<HttpResponse> got;
        int calls = 0;
        http_.Get(url, timeout, [&](const HttpResponse& r) {
            got = r;
            ++calls;
        });
        // Even an address refused at once must be reported through Poll, so a caller never sees
        // its callback run before Get has returned.
        EXPECT_FALSE(got) << "the callback ran inside Get";
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < deadline) {
            http_.Poll();
            std::this_thread::sleep_for(2ms);
        }
        // A few polls more would expose an answer delivered twice.
        for (int i = 0; i < 3; ++i) http_.Poll();
        EXPECT_LE(calls, 1);
        EXPECT_FALSE(http_.Busy());
        return got;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::unique_ptr<CurlHttp> owned_ = std::make_unique<CurlHttp>();
    // Bound once to the first client, so it has to be declared after owned_. It does not follow
    // when owned_ is reset or given another client; from then on neither http_ nor Fetch may be
    // used.
    CurlHttp& http_ = *owned_;
    LogSink quiet_;
};

TEST_F(CurlHttpTest, SuccessCarriesStatusLineAndBody) {
    auto r = Fetch(Url("/WordServer/config.json"), 3.0);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->transportOk);
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(r->body, "{\"coins\": 40}");
    EXPECT_FALSE(r->timedOut);
}

TEST_F(CurlHttpTest, ErrorStatusIsAResponseButNotOk) {
    auto r = Fetch(Url("/missing"), 3.0);
    ASSERT_TRUE(r);
    // transportOk says that an answer arrived, whatever its status; ok() also takes the status
    // into account, so a 404 with a readable body differs from a broken connection.
    EXPECT_TRUE(r->transportOk);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(r->body, "no such file");
}

TEST_F(CurlHttpTest, RedirectsFollowOnlyWithinHttp) {
    auto ok = Fetch(Url("/to-ok"), 3.0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->statusLine, "HTTP/1.1 200 OK");  // the final answer's line, not the redirect's

    auto file = Fetch(Url("/to-file"), 3.0);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->ok());
    EXPECT_FALSE(file->transportOk);  // the redirect to file:// is refused, not followed
    EXPECT_FALSE(file->error.empty());
}

// A redirect is followed on the host first asked, three times at most; one to another host is
// refused (a captive portal or a hijacked answer must not choose where the game connects).
TEST_F(CurlHttpTest, RedirectsStayOnTheHostAndAreFewAtMost) {
    struct Case {
        const char* path;
        bool arrives;
        const char* error;
    };
    const Case cases[] = {
        {"/hops/3", true, ""},
        {"/hops/4", false, "more than 3 redirects"},
        {"/to-other-host", false, "another host (http://localhost:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(Url(c.path), 3.0);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok(), c.arrives);
        if (c.arrives) {
            EXPECT_EQ(r->body, "arrived");
        }
        EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    }
}

// Addresses that are no web server's: the transfer library would take a number for an IP address
// (12345 is 0.0.48.57) or a bare word for a host.
TEST_F(CurlHttpTest, AddressesWithoutSchemeOrHostAreRefusedBeforeAnyConnection) {
    // The list covers a missing or foreign scheme, an empty host, a user name before the host, a
    // port above 65535 and a space in the host. They share one error text, which tells a refusal
    // from a failed connection.
    for (const char* url :
         {"12345", "127.0.0.1:1/x", "ftp://127.0.0.1/x", "http://", "http:///x", "http://:80/x",
          "http://user@127.0.0.1/x", "http://127.0.0.1:99999/x", "http://127.0.0.1 /x", ""}) {
        SCOPED_TRACE(url);
        auto r = Fetch(url, 1.0);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->transportOk);
        EXPECT_NE(r->error.find("not an http:// or https:// address"), std::string::npos) << r->error;
    }
}

TEST_F(CurlHttpTest, SlowServerTimesOut) {
    auto start = std::chrono::steady_clock::now();
    auto r = Fetch(Url("/slow"), 0.3);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->timedOut);
    EXPECT_FALSE(r->transportOk);
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(r->error.empty());
    // The bound lies below the handler's 5 seconds, so the test cannot pass by waiting for the
    // server to answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(CurlHttpTest, CancelAnswersOnTheNextPoll) {
    std::optional<HttpResponse> got;
    auto id = http_.Get(Url("/slow"), 5.0, [&](const HttpResponse& r) { got = r; });
    // About 25 ms of polling gets the transfer under way, so that Cancel meets a running request
    // and not one that has yet to start.
    for (int i = 0; i < 5; ++i) {
        http_.Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(http_.Busy());
    http_.Cancel(id);
    EXPECT_FALSE(got);
    http_.Poll();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->cancelled);
    EXPECT_FALSE(got->transportOk);
    EXPECT_FALSE(http_.Busy());
    http_.Cancel(id);  // cancelling again, or an unknown id, does nothing
    http_.Cancel(12345);
    http_.Poll();
}

TEST_F(CurlHttpTest, TransportFailuresAreReported) {
    // The first address is well formed and fails on connecting; the other two are refused for
    // their form. All must look alike to the caller: status 0, no status line and an error text.
    const std::string urls[] = {"http://127.0.0.1:1/nothing-listens", "ftp://127.0.0.1/file", "not a url"};
    for (const std::string& url : urls) {
        auto r = Fetch(url, 2.0);
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->transportOk) << url;
        EXPECT_EQ(r->status, 0) << url;
        EXPECT_TRUE(r->statusLine.empty()) << url;
        EXPECT_FALSE(r->error.empty()) << url;
    }
}

TEST_F(CurlHttpTest, CallbackMayStartTheNextRequest) {
    std::optional<HttpResponse> second;
    http_.Get(Url("/missing"), 3.0, [&](const HttpResponse&) {
        // This Get runs while Poll is still delivering the first answer, so Poll has to cope with
        // a request being added from inside a callback.
        http_.Get(Url("/WordServer/config.json"), 3.0, [&](const HttpResponse& r) { second = r; });
    });
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!second && std::chrono::steady_clock::now() < deadline) {
        http_.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);
}

// 20 MB of zeros, gzip-compressed to a few kilobytes, made by the system's gzip.
std::string GzipBomb() {
    std::string out;
    FILE* p = popen("head -c 20000000 /dev/zero | gzip -c", "r");
    // An empty result also stands for a failed start; the caller's check on the minimum size
    // catches it.
    if (!p) return out;
    char buf[65536];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}

// Bodies past the limit are refused, also when a small compressed answer would unpack to far
// more, and also when the size is only known while reading.
TEST_F(CurlHttpTest, AnswersOverTheSizeLimitAreRefused) {
    const std::string bomb = GzipBomb();
    ASSERT_GT(bomb.size(), 1000u);
    // The packed size is far below the client's limit of 1048576 bytes, so only counting the
    // unpacked 20000000 bytes can lead to a refusal.
    ASSERT_LT(bomb.size(), 200000u);
    server_.Get("/bomb", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/json");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3 * 1024 * 1024, 'x'), "application/json");
    });
    server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            // Sends 48 pieces of 64 KiB, 3 MiB in all, without announcing a length, so the client
            // can notice the excess only while reading.
            if (offset >= 3 * 1024 * 1024) {
                sink.done();
                return true;
            }
            std::string chunk(64 * 1024, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // Replacing the client destroys the one http_ refers to, hence the separate reference and the
    // polling loops written out below instead of Fetch.
    owned_ = std::make_unique<CurlHttp>(1024 * 1024);
    CurlHttp& limited = *owned_;
    for (const char* path : {"/bomb", "/big", "/chunked"}) {
        std::optional<HttpResponse> got;
        limited.Get(Url(path), 10.0, [&](const HttpResponse& r) { got = r; });
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < deadline) {
            limited.Poll();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(got) << path;
        EXPECT_FALSE(got->transportOk) << path;
        // What was read before the limit is dropped, so a caller cannot mistake a cut-off body for
        // a whole one.
        EXPECT_TRUE(got->body.empty()) << path;
        EXPECT_NE(got->error.find("larger than 1048576 bytes"), std::string::npos)
            << path << ": " << got->error;
    }
    // Under the limit the same server is answered as before.
    std::optional<HttpResponse> small;
    // The same client is used again after three refusals, which shows that an aborted transfer
    // does not spoil later ones.
    limited.Get(Url("/WordServer/config.json"), 10.0, [&](const HttpResponse& r) { small = r; });
    for (int i = 0; i < 5000 && !small; ++i) {
        limited.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->ok());
}

}  // namespace
}  // namespace wl
