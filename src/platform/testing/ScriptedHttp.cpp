/*
 * Plays back queued responses without a network. Get takes the front script of its URL when the
 * request starts, so a later Respond does not reach a request already pending. Poll counts down
 * the delays, collects what is due and then runs the callbacks; Cancel just marks a request and
 * leaves the answer to Poll.
 */
#include "platform/testing/ScriptedHttp.h"

#include <algorithm>

namespace wl {

HttpResponse ScriptedHttp::Ok(std::string body) {
    return Status(200, std::move(body));
}

HttpResponse ScriptedHttp::Status(long status, std::string body) {
    // The reason phrases a real server sends, since callers may compare the whole status line.
    static const std::map<long, const char*> kReasons = {
        {200, "OK"},          {204, "No Content"},         {301, "Moved Permanently"},
        {302, "Found"},       {304, "Not Modified"},       {400, "Bad Request"},
        {403, "Forbidden"},   {404, "Not Found"},          {500, "Internal Server Error"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}};
    HttpResponse r;
    r.transportOk = true;
    r.status = status;
    r.statusLine = "HTTP/1.1 " + std::to_string(status);
    // A code missing from the table gets no reason: 418 gives "HTTP/1.1 418".
    auto reason = kReasons.find(status);
    if (reason != kReasons.end()) r.statusLine += std::string(" ") + reason->second;
    r.body = std::move(body);
    return r;
}

HttpResponse ScriptedHttp::TimedOut() {
    HttpResponse r;
    r.timedOut = true;
    r.error = "timed out";
    return r;
}

HttpResponse ScriptedHttp::Unreachable(std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    return r;
}

void ScriptedHttp::Respond(const std::string& url, HttpResponse response, int delayPolls) {
    scripts_[url].push_back(Scripted{std::move(response), std::max(0, delayPolls), false});
}

void ScriptedHttp::NeverRespond(const std::string& url) {
    scripts_[url].push_back(Scripted{HttpResponse{}, 0, true});
}

Http::RequestId ScriptedHttp::Get(const std::string& url, double timeoutSeconds, Callback done) {
    RequestId id = nextId_++;
    requests_.push_back(Request{id, url, timeoutSeconds});
    Pending p;
    p.id = id;
    p.done = std::move(done);
    auto it = scripts_.find(url);
    if (it != scripts_.end() && !it->second.empty()) {
        p.script = std::move(it->second.front());
        it->second.pop_front();
    } else {
        // Fails with no delay, so the callback hears of the missing script on the next Poll.
        p.script.response = Unreachable("no response scripted for " + url);
    }
    pending_.push_back(std::move(p));
    return id;
}

void ScriptedHttp::Cancel(RequestId id) {
    for (Pending& p : pending_) {
        // The entry stays pending so that its callback still runs; the mark overrides both a
        // remaining delay and never.
        if (p.id == id) p.cancelled = true;
    }
}

void ScriptedHttp::Poll() {
    // Take the finished ones out first: a callback may start or cancel other requests.
    std::vector<Pending> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The delay is compared before it is lowered: 2 is seen as 2, 1, 0 and comes due on the
        // third Poll.
        bool due = it->cancelled || (!it->script.never && it->script.delayPolls-- <= 0);
        if (due) {
            ready.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // These have left pending_, so a callback that cancels another one of them comes too late:
    // that one still gets its scripted answer.
    for (Pending& p : ready) {
        HttpResponse response;
        if (p.cancelled) {
            response.cancelled = true;
            response.error = "cancelled";
        } else {
            response = p.script.response;
        }
        if (p.done) p.done(response);
    }
}

int ScriptedHttp::RequestCount(const std::string& url) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; }));
}

}  // namespace wl
