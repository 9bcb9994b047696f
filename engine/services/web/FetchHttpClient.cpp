// The HTTP client of the browser build: the browser's fetch, through emscripten's Fetch API. The browser runs
// the requests on its own; their replies wait in an inbox until poll() hands them over, once a frame, as the
// libcurl client does. Certificates are the browser's to check (settings.caFile has no meaning here), and so
// is the connection timeout.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/services/HttpClient.h"

namespace rubble {

namespace {

// One request the browser is running, and what it answered.
struct Transfer {
    HttpRequestPtr request;
    std::string postBody;
    std::string contentType;
    const char* headers[3] = {nullptr, nullptr, nullptr};
    long status = 0;
    std::string body;
    std::string error;
    bool tooLarge = false;
};

// Shared by the client and the browser's callbacks. A client that goes while requests run leaves it to the
// last of their callbacks, which frees it.
struct Inbox {
    std::unordered_map<emscripten_fetch_t*, Transfer*> running;
    std::vector<Transfer*> answered;
    std::size_t maxBytes = 0;
    bool orphaned = false;
};

void answered(emscripten_fetch_t* fetch) {
    Inbox* inbox = static_cast<Inbox*>(fetch->userData);
    auto it = inbox->running.find(fetch);
    if (it != inbox->running.end()) {
        Transfer* t = it->second;
        inbox->running.erase(it);
        t->status = fetch->status;
        if (fetch->numBytes > inbox->maxBytes)
            t->tooLarge = true;
        else if (fetch->data)
            t->body.assign(fetch->data, std::size_t(fetch->numBytes));
        // No status means no reply: the browser refused the connection, the address or the page's origin.
        if (fetch->status == 0)
            t->error = fetch->statusText[0] ? fetch->statusText : "the server cannot be reached";
        if (inbox->orphaned)
            delete t;
        else
            inbox->answered.push_back(t);
    }
    emscripten_fetch_close(fetch);
    if (inbox->orphaned && inbox->running.empty()) delete inbox;
}

class FetchHttpClient : public HttpClient {
  public:
    explicit FetchHttpClient(const HttpSettings& settings) : inbox_(new Inbox) {
        inbox_->maxBytes = settings.maxReplyBytes;
    }
    ~FetchHttpClient() override {
        for (Transfer* t : inbox_->answered) delete t;
        inbox_->answered.clear();
        if (inbox_->running.empty())
            delete inbox_;
        else
            inbox_->orphaned = true;  // the requests still running end on their own
    }
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    HttpRequestPtr get(const std::string& url) override { return start(url, nullptr, {}); }
    HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType) override {
        return start(url, &body, contentType);
    }

    void poll() override {
        std::vector<Transfer*> done;
        done.swap(inbox_->answered);
        for (Transfer* t : done) {
            if (t->tooLarge)
                t->request->fail("reply larger than " + std::to_string(inbox_->maxBytes) + " bytes", t->status);
            else if (!t->error.empty())
                t->request->fail(t->error, t->status);
            else if (t->status >= 400)
                t->request->fail("HTTP " + std::to_string(t->status), t->status, std::move(t->body));
            else
                t->request->finish(t->status, std::move(t->body));
            delete t;
        }
    }

    std::size_t pending() const override { return inbox_->running.size() + inbox_->answered.size(); }

  private:
    HttpRequestPtr start(const std::string& url, std::string* postBody, const std::string& contentType) {
        auto request = std::make_shared<HttpRequest>();
        if (url.rfind("https://", 0) != 0) {
            request->fail("only https addresses are allowed: " + url);
            return request;
        }
        auto* t = new Transfer;
        t->request = request;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, postBody ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = answered;
        attr.onerror = answered;
        attr.userData = inbox_;
        if (postBody) {
            t->postBody = std::move(*postBody);
            t->contentType = contentType;
            t->headers[0] = "Content-Type";
            t->headers[1] = t->contentType.c_str();
            attr.requestHeaders = t->headers;
            attr.requestData = t->postBody.data();
            attr.requestDataSize = t->postBody.size();
        }
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
        if (!fetch) {
            delete t;
            request->fail("cannot start a request");
            return request;
        }
        inbox_->running.emplace(fetch, t);
        return request;
    }

    Inbox* inbox_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(const HttpSettings& settings) {
    return std::make_unique<FetchHttpClient>(settings);
}

}  // namespace rubble
