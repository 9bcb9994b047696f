// The desktop HTTP client on libcurl's multi interface: every request is an easy handle in one multi handle,
// moved along without waiting once a frame. The only file that includes libcurl.
//
// libcurl is loaded at the first request, not with the game: with the TLS, name-lookup and authentication
// libraries it brings, it would add a tenth to the game's memory and to its start for every player, most of
// whom never open the online screens.
#include <curl/curl.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/services/HttpClient.h"

namespace rubble {

namespace {

// The libcurl functions the client calls, looked up in the library once it is loaded.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* queued) = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;
    std::string error;  // why it could not be loaded; empty once it is

    // The library, loaded and initialised on the first call; check `error`.
    static const CurlLibrary& get() {
        static const CurlLibrary library = load();
        return library;
    }

  private:
    static CurlLibrary load() {
        CurlLibrary lib;
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            lib.error = std::string("libcurl cannot be loaded (") + (why ? why : "not found") + ")";
            return lib;
        }
        bool all = true;
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            all = all && function;
        };
        find(lib.globalInit, "curl_global_init");
        find(lib.easyInit, "curl_easy_init");
        find(lib.easySetopt, "curl_easy_setopt");
        find(lib.easyGetinfo, "curl_easy_getinfo");
        find(lib.easyStrerror, "curl_easy_strerror");
        find(lib.easyCleanup, "curl_easy_cleanup");
        find(lib.multiInit, "curl_multi_init");
        find(lib.multiAddHandle, "curl_multi_add_handle");
        find(lib.multiRemoveHandle, "curl_multi_remove_handle");
        find(lib.multiPerform, "curl_multi_perform");
        find(lib.multiInfoRead, "curl_multi_info_read");
        find(lib.multiCleanup, "curl_multi_cleanup");
        find(lib.slistAppend, "curl_slist_append");
        find(lib.slistFreeAll, "curl_slist_free_all");
        if (!all) {
            lib.error = "libcurl lacks a function the game calls";
            return lib;  // the library stays loaded: nothing of it has run
        }
        if (lib.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) lib.error = "libcurl cannot start";
        return lib;
    }
};

// One request in flight: the caller's handle and what has arrived so far.
struct Transfer {
    HttpRequestPtr request;
    std::string body;
    // The limit is copied from the settings so that writeBody, which sees just this struct, can
    // apply it.
    std::size_t maxBytes = 0;
    // Set by writeBody so that poll() can tell an oversized reply from other write errors.
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    // libcurl does not copy the body it is given, so it has to live here until the easy handle is
    // cleaned up.
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes still passes. With a limit of 1048576 and 1048000 bytes held, a
    // piece of 576 is taken and one of 577 is refused.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(const HttpSettings& settings) : settings_(settings) {}
    ~CurlHttpClient() override {
        if (!multi_) return;
        for (auto& [easy, transfer] : transfers_) {
            curl_->multiRemoveHandle(multi_, easy);
            release(easy, *transfer);
        }
        curl_->multiCleanup(multi_);
    }

    // The null body pointer is what makes start() send a GET; a post with an empty body still
    // passes a pointer and stays a POST.
    HttpRequestPtr get(const std::string& url) override { return start(url, nullptr, {}, {}); }

    HttpRequestPtr post(const std::string& url, std::string body, const std::string& contentType,
                        const HttpHeaders& headers) override {
        return start(url, &body, contentType, headers);
    }

    void poll() override {
        dropAbandoned();
        if (transfers_.empty()) return;
        int running = 0;
        curl_->multiPerform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_->multiInfoRead(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);
            curl_->multiRemoveHandle(multi_, easy);
            long status = 0;
            curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                t->request->fail("reply larger than " + std::to_string(settings_.maxReplyBytes) + " bytes",
                                 status);
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                t->request->fail("no whole reply within the time limit (" + std::string(t->errorBuffer) + ")",
                                 status);
            } else if (code != CURLE_OK) {
                t->request->fail(t->errorBuffer[0] ? t->errorBuffer : curl_->easyStrerror(code), status);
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
        if (!multi_) {
            const CurlLibrary& library = CurlLibrary::get();
            if (!library.error.empty()) {
                request->fail(library.error);
                return request;
            }
            curl_ = &library;
            multi_ = curl_->multiInit();
            if (!multi_) {
                request->fail("cannot start a request");
                return request;
            }
        }
        CURL* easy = curl_->easyInit();
        if (!easy) {
            request->fail("cannot start a request");
            return request;
        }
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->maxBytes = settings_.maxReplyBytes;
        curl_->easySetopt(easy, CURLOPT_URL, url.c_str());
        curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings_.caFile.empty()) curl_->easySetopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
        curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
        curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, settings_.requestTimeoutMs);
        curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxReplyBytes));
        curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_->easySetopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_->easySetopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_->easySetopt(easy, CURLOPT_USERAGENT, "rubble/" RUBBLE_VERSION);
        if (postBody) {
            t->postBody = std::move(*postBody);
            curl_->easySetopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
            curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
            t->headers = curl_->slistAppend(nullptr, ("Content-Type: " + contentType).c_str());
            for (const auto& [name, value] : headers)
                if (value.find_first_of("\r\n") == std::string::npos)
                    t->headers = curl_->slistAppend(t->headers, (name + ": " + value).c_str());
            curl_->easySetopt(easy, CURLOPT_HTTPHEADER, t->headers);
        }
        if (curl_->multiAddHandle(multi_, easy) != CURLM_OK) {
            release(easy, *t);
            request->fail("cannot start a request");
            return request;
        }
        transfers_.emplace(easy, std::move(t));
        // Start at once (name lookup, connect) rather than at the next frame.
        int running = 0;
        curl_->multiPerform(multi_, &running);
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
            curl_->multiRemoveHandle(multi_, it->first);
            release(it->first, *it->second);
            it = transfers_.erase(it);
        }
    }

    void release(CURL* easy, Transfer& t) const {
        curl_->easyCleanup(easy);
        curl_->slistFreeAll(t.headers);
        t.headers = nullptr;
    }

    HttpSettings settings_;
    const CurlLibrary* curl_ = nullptr;  // set with multi_, at the first request
    CURLM* multi_ = nullptr;             // made at the first request
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(const HttpSettings& settings) {
    return std::make_unique<CurlHttpClient>(settings);
}

}  // namespace rubble
