// The desktop HTTP client on libcurl's multi interface: every request is an easy handle in one multi handle,
// moved along without waiting once a frame. The only file that includes libcurl.
#include <curl/curl.h>

#include <mutex>
#include <unordered_map>

#include "engine/services/HttpClient.h"

namespace rubble {

namespace {

// One request in flight: the caller's handle and what has arrived so far.
struct Transfer {
    HttpRequestPtr request;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(const HttpSettings& settings) : settings_(settings) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    ~CurlHttpClient() override {
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            release(easy, *transfer);
        }
        curl_multi_cleanup(multi_);
    }

    HttpRequestPtr get(const std::string& url) override { return start(url, nullptr, {}, {}); }

    HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType,
                        const HttpHeaders& headers) override {
        return start(url, &body, contentType, headers);
    }

    void poll() override {
        dropAbandoned();
        if (transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);
            curl_multi_remove_handle(multi_, easy);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                t->request->fail("reply larger than " + std::to_string(settings_.maxReplyBytes) + " bytes",
                                 status);
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                t->request->fail("no whole reply within the time limit (" + std::string(t->errorBuffer) + ")",
                                 status);
            } else if (code != CURLE_OK) {
                t->request->fail(t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code), status);
            } else if (status >= 400) {
                t->request->fail("HTTP " + std::to_string(status), status, std::move(t->body));
            } else {
                t->request->finish(status, std::move(t->body));
            }
            release(easy, *t);
        }
    }

    std::size_t pending() const override { return transfers_.size(); }

  private:
    HttpRequestPtr start(const std::string& url, std::string* postBody, const std::string& contentType,
                         const HttpHeaders& headers) {
        auto request = std::make_shared<HttpRequest>();
        CURL* easy = curl_easy_init();
        if (!easy) {
            request->fail("cannot start a request");
            return request;
        }
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->maxBytes = settings_.maxReplyBytes;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings_.requestTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "rubble/" RUBBLE_VERSION);
        if (postBody) {
            t->postBody = std::move(*postBody);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
            t->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
            for (const auto& [name, value] : headers)
                if (value.find_first_of("\r\n") == std::string::npos)
                    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            release(easy, *t);
            request->fail("cannot start a request");
            return request;
        }
        transfers_.emplace(easy, std::move(t));
        // Start at once (name lookup, connect) rather than at the next frame.
        int running = 0;
        curl_multi_perform(multi_, &running);
        return request;
    }

    // A request that nobody holds any more (its screen was left, Back pressed) is cancelled: its connection
    // closes now rather than at its deadline.
    void dropAbandoned() {
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            if (it->second->request.use_count() > 1) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi_, it->first);
            release(it->first, *it->second);
            it = transfers_.erase(it);
        }
    }

    static void release(CURL* easy, Transfer& t) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    HttpSettings settings_;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(const HttpSettings& settings) {
    return std::make_unique<CurlHttpClient>(settings);
}

}  // namespace rubble
