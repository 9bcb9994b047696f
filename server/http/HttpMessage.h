#pragma once
// One HTTP request as the server's handlers see it (path and query already percent-decoded) and the reply
// they fill in. Plain data: the listener (server/http/HttpsListener.h) reads and writes them on the wire.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rubble::server {

struct HttpRequest {
    std::string method;
    std::string path;                                          // decoded, without the query
    std::vector<std::pair<std::string, std::string>> params;   // the query's, decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent
    std::string body;
    std::string remoteAddr;
    // The body was over the listener's limit and was not read: the handler answers 413.
    bool bodyTooLarge = false;

    // The first value of a query parameter or a header (header names ignore letter case); empty when absent.
    std::string param(std::string_view name) const;
    std::string header(std::string_view name) const;
    bool hasParam(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    void setContent(std::string text, std::string type) {
        body = std::move(text);
        contentType = std::move(type);
    }
    // Sets a header, replacing one of the same name.
    void setHeader(std::string name, std::string value);
    std::string header(std::string_view name) const;
};

// Splits a request target ("/levels.php?q=a%20b&page=2") into its decoded path and parameters; in the query,
// '+' stands for a space as browsers send it. Malformed escapes are kept as they stand.
void parseTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& params);

}  // namespace rubble::server
