/*
 * Holds the two ways a client ends a request, both of which set done(), and the encoder for query
 * values.
 */
#include "engine/services/HttpClient.h"

namespace rubble {

void HttpRequest::finish(long status, std::string body) {
    done_ = true;
    status_ = status;
    body_ = std::move(body);
}

void HttpRequest::fail(std::string error, long status, std::string body) {
    done_ = true;
    status_ = status;
    // failed() goes by a non-empty error text, so an empty one must be replaced or the failure
    // would look like a success.
    error_ = error.empty() ? "request failed" : std::move(error);
    body_ = std::move(body);
}

std::string encodeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned, so bytes from 0x80 up give table indexes of 0 to 15: "é" is C3 A9 in UTF-8 and
    // becomes "%C3%A9".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

}  // namespace rubble
