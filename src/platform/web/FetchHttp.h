#pragma once
// HTTP GET through the browser's fetch (emscripten_fetch). The browser answers on the page's
// main thread between frames; answers are held and handed to their callbacks from Poll(), as
// the desktop's client does. A cancelled request is aborted at once and answered as cancelled.
#include <deque>
#include <map>

#include "platform/Http.h"

struct emscripten_fetch_t;

namespace wl {

class FetchHttp : public Http {
  public:
    FetchHttp() = default;
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    RequestId Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Cancel(RequestId id) override;
    void Poll() override;
    bool Busy() const override { return !running_.empty() || !finished_.empty(); }

  private:
    struct Running {
        emscripten_fetch_t* fetch = nullptr;
        Callback done;
    };
    static void OnDone(emscripten_fetch_t* fetch);
    void Finish(RequestId id, HttpResponse response);

    std::map<RequestId, Running> running_;
    std::deque<std::pair<Callback, HttpResponse>> finished_;
    RequestId next_ = 1;
};

}  // namespace wl
