#pragma once
// HTTP GET polled once a frame on the main thread: callbacks run only inside Poll().
#include <cstdint>
#include <functional>
#include <string>

namespace wl {

struct HttpResponse {
    bool transportOk = false;  // a response arrived (any status)
    bool timedOut = false;
    bool cancelled = false;
    long status = 0;         // 200, 404, ... (0 without a response)
    std::string statusLine;  // "HTTP/1.1 200 OK" (empty without a response)
    std::string body;
    std::string error;  // description of a transport failure
    bool ok() const { return transportOk && status >= 200 && status < 300; }
};

class Http {
  public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~Http() = default;
    // Starts a GET; the callback runs once, from a later Poll(), also for failures and time-outs.
    virtual RequestId Get(const std::string& url, double timeoutSeconds, Callback done) = 0;
    // Cancels a running request: its callback runs from the next Poll() with cancelled = true.
    virtual void Cancel(RequestId id) = 0;
    virtual void Poll() = 0;
    virtual bool Busy() const = 0;
};

}  // namespace wl
