/*
 * Runs HTTP GET requests as libcurl easy handles on one multi handle. Get builds a Transfer and
 * parks it in running_; Poll moves the handles on, takes out those that ended and puts their
 * answers in finished_, where Cancel and early failures in Get put theirs too. Callbacks run at
 * the end of Poll and nowhere else, so Get and Cancel never call back into their caller. libcurl
 * writes into a Transfer through raw pointers, which hold because running_ keeps it by unique_ptr
 * until its handle is gone.
 */
#include "platform/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/Log.h"
#include "platform/WebAddress.h"

namespace wl {

struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    RequestId id = 0;
    std::string url;
    std::string host;  // of the address first asked; a redirect must stay on it
    int redirects = 0;
    Callback done;
    std::string body;
    std::size_t maxBody = 0;
    // Set by OnBody, because libcurl reports its stop as an ordinary write error and Poll must
    // tell the two apart.
    bool tooLarge = false;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
};

namespace {

// The limit is inclusive: with maxBody 10 and 8 bytes held, a piece of 2 is kept and a piece of 3
// ends the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttp::Transfer*>(user);
    if (t->body.size() + size * count > t->maxBody) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, size * count);
    return size * count;
}

// libcurl hands over one header line per call without a terminating zero, so the length must come
// from size * count.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* statusLine = static_cast<std::string*>(user);
    std::string_view line(data, size * count);
    // A redirect or a "100 Continue" brings more than one status line; the last one is the answer.
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        statusLine->assign(line);
    }
    // Returning another number than was given would make libcurl abort the transfer.
    return size * count;
}

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

CurlHttp::CurlHttp(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    // The global start of libcurl is for the whole process, however many CurlHttp objects are
    // made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) LogError("http: cannot start libcurl; every request will fail");
}

// Each easy handle must leave the multi handle before it is cleaned up, and the multi handle goes
// last. Callbacks still waiting are dropped without being called.
CurlHttp::~CurlHttp() {
    for (auto& [id, t] : running_) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

Http::RequestId CurlHttp::Get(const std::string& url, double timeoutSeconds, Callback done) {
    RequestId id = nextId_++;
    // Takes the callback out of `done` and queues the failure for the next Poll, so the caller
    // gets a valid id even for a request that never started.
    auto fail = [&](std::string error) {
        HttpResponse r;
        r.error = std::move(error);
        LogWarning("http: GET " + ClipForLog(url, 200) + " failed: " + r.error);
        finished_.push_back(Finished{std::move(done), std::move(r)});
        return id;
    };
    if (!multi_) return fail("libcurl is not available");
    std::string why;
    if (!IsWebAddress(url, &why)) return fail("not an http:// or https:// address with a host: " + why);
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->url = url;
    t->host = WebAddressHost(url);
    t->done = std::move(done);
    t->maxBody = maxBodyBytes_;
    t->easy = curl_easy_init();
    if (!t->easy) {
        // The callback already moved into the transfer; `fail` needs it back in `done` or the
        // caller would not hear of the failure.
        done = std::move(t->done);
        return fail("cannot make a request");
    }
    CURL* e = t->easy;
    // A time-out of zero or less would mean "wait forever" to libcurl; keep a bound anyway.
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(std::ceil(timeoutSeconds * 1000.0)) : 30000L;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Rounding up matters for tiny values: 0.0004 s becomes 1 ms, where rounding down would give
    // 0.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed by Poll, which checks where each leads.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Wordlamp/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // A declared size over the limit is refused before anything is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->statusLine);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        done = std::move(t->done);
        return fail("cannot start the request");
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to libcurl
    // above stay good.
    running_.emplace(id, std::move(t));
    return id;
}

// A 3xx answer without a usable location returns false with no error, and Poll then delivers it as
// a normal answer.
bool CurlHttp::FollowRedirect(Transfer& t, HttpResponse& refused) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    if (status < 300 || status > 399 ||
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return false;
    // Copied, because `location` points into memory of the easy handle, which is changed below.
    const std::string target = location;
    // With a limit of 3, the third redirect is followed (redirects is 2 here) and the fourth is
    // refused.
    if (t.redirects >= kMaxRedirects) {
        refused.error = "more than " + std::to_string(kMaxRedirects) + " redirects; stopped";
    } else if (WebAddressHost(target).empty() || WebAddressHost(target) != t.host) {
        refused.error = "a redirect to another host (" + ClipForLog(target, 200) + ") is not followed";
    } else {
        ++t.redirects;
        // A handle must leave the multi handle before it can be added again. Its options stay set,
        // so the address is all that changes.
        curl_multi_remove_handle(Multi(multi_), t.easy);
        curl_easy_setopt(t.easy, CURLOPT_URL, target.c_str());
        // Otherwise the redirect's own body would stand before the final one and count towards the
        // limit.
        t.body.clear();
        t.statusLine.clear();
        if (curl_multi_add_handle(Multi(multi_), t.easy) == CURLM_OK) return true;
        refused.error = "cannot follow the redirect";
    }
    return false;
}

// An id that is unknown or has already ended is ignored; an answer waiting in finished_ is still
// delivered as it is.
void CurlHttp::Cancel(RequestId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    Transfer& t = *it->second;
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    HttpResponse r;
    r.cancelled = true;
    r.error = "cancelled";
    finished_.push_back(Finished{std::move(t.done), std::move(r)});
    // Last, since `t` refers to the object this destroys.
    running_.erase(it);
}

void CurlHttp::Poll() {
    if (multi_ && !running_.empty()) {
        int stillRunning = 0;
        curl_multi_perform(Multi(multi_), &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // Read now: `msg` is no longer valid once the handle is removed, which FollowRedirect
            // may do.
            CURLcode result = msg->data.result;
            HttpResponse r;
            if (result == CURLE_OK && FollowRedirect(*t, r)) continue;
            if (!r.error.empty()) {
                LogWarning("http: GET " + ClipForLog(t->url, 200) + " failed: " + r.error);
            } else if (result == CURLE_OK) {
                // Any final HTTP status counts as transported, 404 included; judging the status is
                // left to the callback.
                r.transportOk = true;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
                r.statusLine = std::move(t->statusLine);
                r.body = std::move(t->body);
            } else {
                r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
                if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                    r.error =
                        "the answer is larger than " + std::to_string(maxBodyBytes_) + " bytes; refused";
                } else {
                    r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
                }
                LogWarning("http: GET " + ClipForLog(t->url, 200) + " failed: " + r.error);
            }
            curl_multi_remove_handle(Multi(multi_), t->easy);
            curl_easy_cleanup(t->easy);
            finished_.push_back(Finished{std::move(t->done), std::move(r)});
            // Destroys the Transfer, so `t` must not be used after this.
            running_.erase(t->id);
        }
    }
    // Callbacks may start or cancel requests, so run them from a list of their own.
    std::vector<Finished> ready;
    // Whatever a callback adds to finished_ waits for the next Poll.
    ready.swap(finished_);
    for (Finished& f : ready) {
        if (f.done) f.done(f.response);
    }
}

}  // namespace wl
