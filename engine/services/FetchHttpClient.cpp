// The browser build's HTTP client on emscripten's fetch: the browser runs each request and calls back between
// frames, so poll() has nothing to do. Certificates are the browser's to check, against its own authorities.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/services/HttpClient.h"

namespace rubble {

namespace {

// One request in flight: the caller's handle and what the browser needs kept until it calls back.
struct Transfer {
    HttpRequestPtr request;
    std::size_t maxBytes = 0;
    // Shared with the client, so a callback that comes after the client is destroyed still has a
    // counter to decrement.
    std::shared_ptr<std::size_t> pending;
    std::string postBody;
    // A copy, because the header list points at its characters.
    std::string contentType;
};

void finished(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    const long status = fetch->status;
    if (status == 0) {
        t->request->fail("network error or no whole reply within the time limit");
    } else if (static_cast<std::size_t>(fetch->numBytes) > t->maxBytes) {
        t->request->fail("reply larger than " + std::to_string(t->maxBytes) + " bytes", status);
    } else {
        std::string body(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (status >= 400)
            t->request->fail("HTTP " + std::to_string(status), status, std::move(body));
        else
            t->request->finish(status, std::move(body));
    }
    --*t->pending;
    delete t;
    emscripten_fetch_close(fetch);
}

class FetchHttpClient : public HttpClient {
  public:
    explicit FetchHttpClient(const HttpSettings& settings) : settings_(settings) {}

    HttpRequestPtr get(const std::string& url) override { return start(url, nullptr, {}, {}); }
    HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType,
                        const HttpHeaders& headers) override {
        return start(url, &body, contentType, headers);
    }
    void poll() override {}
    // Counts fetches started and not yet called back; requests refused before the fetch are not
    // included.
    std::size_t pending() const override { return *pending_; }

  private:
    HttpRequestPtr start(const std::string& url, std::string* postBody, const std::string& contentType,
                         const HttpHeaders& extraHeaders) {
        auto request = std::make_shared<HttpRequest>();
        if (url.rfind("https://", 0) != 0) {
            request->fail("only HTTPS addresses are fetched");
            return request;
        }
        auto* t = new Transfer{request, settings_.maxReplyBytes, pending_, {}, contentType};
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, postBody ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = finished;
        attr.onerror = finished;
        attr.userData = t;
        // The whole request's deadline, which the browser keeps (and ends the request with an error); it has
        // no separate one for the connection.
        attr.timeoutMSecs = static_cast<unsigned long>(settings_.requestTimeoutMs);
        // Name, value, ..., null; read when the request starts, within emscripten_fetch.
        std::vector<const char*> headers;
        if (postBody) {
            t->postBody = std::move(*postBody);
            attr.requestData = t->postBody.data();
            attr.requestDataSize = t->postBody.size();
            headers.push_back("Content-Type");
            headers.push_back(t->contentType.c_str());
        }
        for (const auto& [name, value] : extraHeaders) {
            headers.push_back(name.c_str());
            headers.push_back(value.c_str());
        }
        headers.push_back(nullptr);
        if (headers.size() > 1) attr.requestHeaders = headers.data();
        ++*pending_;
        emscripten_fetch(&attr, url.c_str());
        return request;
    }

    HttpSettings settings_;
    std::shared_ptr<std::size_t> pending_ = std::make_shared<std::size_t>(0);
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(const HttpSettings& settings) {
    return std::make_unique<FetchHttpClient>(settings);
}

}  // namespace rubble
#endif
