#pragma once
// HTTP GET over libcurl's multi interface. Nothing runs in the background: Poll(), called once a
// frame, moves every transfer on and runs the callbacks of those that ended, on the caller's
// thread. Only http and https are allowed, also for redirects, and TLS certificates are verified.
#include <map>
#include <memory>
#include <vector>

#include "platform/Http.h"

namespace wl {

class CurlHttp : public Http {
  public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    RequestId Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Cancel(RequestId id) override;
    void Poll() override;
    bool Busy() const override { return !running_.empty() || !finished_.empty(); }

  private:
    struct Transfer;
    struct Finished {
        Callback done;
        HttpResponse response;
    };
    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> running_;
    std::vector<Finished> finished_;  // delivered on the next Poll
    RequestId nextId_ = 1;
};

}  // namespace wl
