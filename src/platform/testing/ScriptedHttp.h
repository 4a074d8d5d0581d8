#pragma once
// HTTP with canned answers, for tests. Responses are queued per URL and delivered from Poll(),
// after a chosen number of polls, or never; a URL with nothing queued fails as unreachable.
// Every request is recorded.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace wl {

class ScriptedHttp : public Http {
  public:
    struct Request {
        RequestId id = 0;
        std::string url;
        double timeoutSeconds = 0;
    };

    // Ready-made responses.
    static HttpResponse Ok(std::string body);
    static HttpResponse Status(long status, std::string body = {});
    static HttpResponse TimedOut();
    static HttpResponse Unreachable(std::string error = "could not connect");

    // Queues `response` for the next request of `url`, delivered on the (delayPolls + 1)-th
    // Poll() after the request starts.
    void Respond(const std::string& url, HttpResponse response, int delayPolls = 0);
    // The next request of `url` never answers (until it is cancelled).
    void NeverRespond(const std::string& url);

    RequestId Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Cancel(RequestId id) override;
    void Poll() override;
    bool Busy() const override { return !pending_.empty(); }

    const std::vector<Request>& Requests() const { return requests_; }
    int RequestCount(const std::string& url) const;

  private:
    struct Scripted {
        HttpResponse response;
        int delayPolls = 0;
        bool never = false;
    };
    struct Pending {
        RequestId id = 0;
        Scripted script;
        Callback done;
        bool cancelled = false;
    };
    std::map<std::string, std::deque<Scripted>> scripts_;
    std::vector<Pending> pending_;
    std::vector<Request> requests_;
    RequestId nextId_ = 1;
};

}  // namespace wl
