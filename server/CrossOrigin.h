#pragma once
// Which web pages may call the server from a browser: the cross-origin headers on every reply to an allowed
// page, and the answer to the browser's preflight before a request with a body or a header of its own.
#include <string>
#include <vector>

#include "server/http/HttpMessage.h"

namespace rubble::server {

class CrossOrigin {
  public:
    // Origins as a browser sends them ("https://rubble.example", "http://127.0.0.1:8080"); "*" allows any
    // page (the server sets no cookies, so no reply carries more than what any client can ask for).
    explicit CrossOrigin(std::vector<std::string> allowedOrigins);

    bool allows(const std::string& origin) const;
    // Answers an OPTIONS preflight: 204 with the methods and headers the game sends when the page's origin is
    // allowed, 403 when it is not. False for any other request, which goes on to its route.
    bool answerPreflight(const HttpRequest& req, HttpReply& res) const;
    // Lets an allowed page read the reply.
    void decorate(const HttpRequest& req, HttpReply& res) const;

  private:
    std::vector<std::string> allowed_;
};

}  // namespace rubble::server
