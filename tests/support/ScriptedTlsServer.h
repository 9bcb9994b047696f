#pragma once
// A stand-in game server on loopback with real TLS, for the client and screen tests: each path answers what
// the test scripted, a held path answers only when the test lets it go, a trickled one a byte at a time, and
// every request is recorded.
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCerts.h"

namespace rubble::testing_support {

class ScriptedTlsServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        bool held = false;                      // waits for release()
        std::size_t cutAt = std::string::npos;  // the connection drops after this many bytes of the body
        int trickleMs = 0;                      // the body goes out one byte every this many milliseconds
    };
    struct Received {
        std::string path;
        httplib::Params params;
        std::string method;
        std::string body;
        std::string user;  // the X-Rubble-User header
    };

    explicit ScriptedTlsServer(const TestCerts& certs = TestCerts::main())
        : server_(certs.cert().c_str(), certs.key().c_str()) {
        // GET and POST alike: a POST's body and headers are kept with the request.
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            received_.push_back(
                {req.path, req.params, req.method, req.body, req.get_header_value("X-Rubble-User")});
            auto it = replies_.find(req.path);
            const Reply reply = it == replies_.end() ? Reply{404, "not found", false} : it->second;
            const int generation = releases_;
            if (reply.held)
                released_.wait(lock, [&] { return release_ || releases_ != generation || stopping_; });
            res.status = reply.status;
            if (reply.trickleMs > 0) {
                lock.unlock();
                res.set_content_provider(reply.body.size(), "text/plain",
                                         [this, body = reply.body, ms = reply.trickleMs](
                                             std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             std::unique_lock wait(mutex_);
                                             if (released_.wait_for(wait, std::chrono::milliseconds(ms),
                                                                    [&] { return stopping_; }))
                                                 return false;
                                             sink.write(body.data() + offset, 1);
                                             return true;
                                         });
                return;
            }
            if (reply.cutAt < reply.body.size()) {
                // The full length is announced, part of the body sent, then the connection closes.
                res.set_content_provider(reply.body.size(), "text/plain",
                                         [body = reply.body, cut = reply.cutAt](
                                             std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset >= cut) return false;
                                             sink.write(body.data() + offset, cut - offset);
                                             return true;
                                         });
                return;
            }
            res.set_content(reply.body, "text/plain");
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        // One request a connection: a kept-alive connection would hold up stop() for its idle time.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is running.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedTlsServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void reply(const std::string& path, std::string body, int status = 200, bool held = false) {
        std::lock_guard lock(mutex_);
        replies_[path] = Reply{status, std::move(body), held};
    }
    // A reply whose connection drops after `cutAt` bytes of its body.
    void replyCut(const std::string& path, std::string body, std::size_t cutAt) {
        std::lock_guard lock(mutex_);
        replies_[path] = Reply{200, std::move(body), false, cutAt};
    }
    // A reply that goes out one byte every `ms` milliseconds.
    void replyTrickle(const std::string& path, std::string body, int ms) {
        std::lock_guard lock(mutex_);
        replies_[path] = Reply{200, std::move(body), false, std::string::npos, ms};
    }
    // Lets every held reply go, and those that come later, until unhold().
    void release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
            ++releases_;
        }
        released_.notify_all();
    }
    // Held replies wait again (those waiting now have been let go by release()).
    void unhold() {
        std::lock_guard lock(mutex_);
        release_ = false;
    }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    int port() const { return port_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::SSLServer server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Reply> replies_;
    std::vector<Received> received_;
    bool release_ = false;
    int releases_ = 0;
    bool stopping_ = false;
    int port_ = 0;
};

}  // namespace rubble::testing_support
