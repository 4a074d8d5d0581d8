#pragma once
// HTTP GET over libcurl's multi interface. Nothing runs in the background: Poll(), called once a
// frame, moves every transfer on and runs the callbacks of those that ended, on the caller's
// thread. Only http and https are allowed, also for redirects, and TLS certificates are verified.
// An answer larger than the body limit (counted after decompression, so a small compressed bomb
// is stopped too) is cut off and reported as a failure.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/Http.h"

namespace wl {

class CurlHttp : public Http {
  public:
    static constexpr std::size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;
    // Redirects are followed only on the host first asked, and at most this many times.
    static constexpr int kMaxRedirects = 3;
    explicit CurlHttp(std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    RequestId Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Cancel(RequestId id) override;
    void Poll() override;
    bool Busy() const override { return !running_.empty() || !finished_.empty(); }

    struct Transfer;  // one running request (defined with the backend)

  private:
    struct Finished {
        Callback done;
        HttpResponse response;
    };
    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> running_;
    std::vector<Finished> finished_;  // delivered on the next Poll
    RequestId nextId_ = 1;
    std::size_t maxBodyBytes_;
    // A 3xx answer on the same host is asked again at its new place (true: still running);
    // otherwise false, with `refused.error` set when the redirect was refused.
    bool FollowRedirect(Transfer& t, HttpResponse& refused);
};

}  // namespace wl
