#include "platform/web/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "platform/Log.h"

namespace wl {

namespace {

// What a finished fetch carries back to its client: the client and the request's number.
struct Tag {
    FetchHttp* http;
    Http::RequestId id;
};

}  // namespace

FetchHttp::~FetchHttp() {
    for (auto& [id, r] : running_) {
        delete static_cast<Tag*>(r.fetch->userData);
        r.fetch->userData = nullptr;
        emscripten_fetch_close(r.fetch);
    }
}

Http::RequestId FetchHttp::Get(const std::string& url, double timeoutSeconds, Callback done) {
    const RequestId id = next_++;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutSeconds > 0 ? static_cast<unsigned long>(timeoutSeconds * 1000.0) : 0;
    attr.onsuccess = &FetchHttp::OnDone;
    attr.onerror = &FetchHttp::OnDone;
    attr.userData = new Tag{this, id};
    running_[id] = Running{nullptr, std::move(done)};
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        delete static_cast<Tag*>(attr.userData);
        HttpResponse r;
        r.error = "the browser refused to start the request";
        Finish(id, std::move(r));
        return id;
    }
    auto it = running_.find(id);
    if (it != running_.end()) it->second.fetch = fetch;
    return id;
}

void FetchHttp::OnDone(emscripten_fetch_t* fetch) {
    Tag* tag = static_cast<Tag*>(fetch->userData);
    // No tag: a request we cancel ourselves, answered from inside emscripten_fetch_close.
    if (!tag) return;
    HttpResponse r;
    // Status 0: no answer reached the page (refused, cut, blocked by the browser, timed out).
    if (fetch->status != 0) {
        r.transportOk = true;
        r.status = fetch->status;
        // The browser does not tell the protocol version; the status code and text are real.
        r.statusLine =
            "HTTP " + std::to_string(fetch->status) + (fetch->statusText[0] ? " " : "") + fetch->statusText;
        if (fetch->data && fetch->numBytes > 0)
            r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else {
        // emscripten_fetch reports a time-out with no status; the text says which it was.
        r.timedOut = std::strstr(fetch->statusText, "imeout") != nullptr;
        r.error = r.timedOut ? "timed out"
                             : std::string("no answer: ") +
                                   (fetch->statusText[0] ? fetch->statusText : "network error");
    }
    FetchHttp* http = tag->http;
    const RequestId id = tag->id;
    delete tag;
    fetch->userData = nullptr;
    auto it = http->running_.find(id);
    if (it != http->running_.end()) it->second.fetch = nullptr;
    // readyState 4 is done; anything else here is an abort already being closed.
    if (fetch->readyState == 4) emscripten_fetch_close(fetch);
    http->Finish(id, std::move(r));
}

void FetchHttp::Finish(RequestId id, HttpResponse response) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    finished_.emplace_back(std::move(it->second.done), std::move(response));
    running_.erase(it);
}

void FetchHttp::Cancel(RequestId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    if (it->second.fetch) {
        emscripten_fetch_t* fetch = it->second.fetch;
        delete static_cast<Tag*>(fetch->userData);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);  // aborts a request still running
    }
    HttpResponse r;
    r.cancelled = true;
    r.error = "cancelled";
    Finish(id, std::move(r));
}

void FetchHttp::Poll() {
    // Callbacks may start new requests; only those answered before this poll run now.
    auto ready = std::move(finished_);
    finished_.clear();
    for (auto& [done, response] : ready)
        if (done) done(response);
}

}  // namespace wl
