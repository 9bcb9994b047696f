/*
 * Turns a raw request target into a decoded path and parameters, and looks up parameters and
 * headers. Both are kept as lists of pairs, so a lookup walks them in order and takes the first
 * match; parameter names must match exactly.
 */
#include "server/http/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace rubble::server {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter since std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass: "%2541" becomes "%41", not "A". An escaped plus, "%2B", stays a plus
// even when plusIsSpace is set.
std::string decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must be there: in "a%4" the test is 3 < 3, so the percent sign is kept. In
        // "a%41" it is 3 < 4, giving 4 * 16 + 1 = 65, "A".
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

}  // namespace

// An empty result can also mean a parameter sent without a value; hasParam tells the two apart.
std::string HttpRequest::param(std::string_view name) const {
    for (const auto& [key, value] : params)
        if (key == name) return value;
    return {};
}

bool HttpRequest::hasParam(std::string_view name) const {
    return std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return {};
}

void HttpReply::setHeader(std::string name, std::string value) {
    for (auto& [key, old] : headers)
        if (sameIgnoringCase(key, name)) {
            // The header keeps its place and the spelling of its name; only the value changes.
            old = std::move(value);
            return;
        }
    headers.emplace_back(std::move(name), std::move(value));
}

std::string HttpReply::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return {};
}

void parseTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& params) {
    // Splitting comes before decoding, so an escaped "%3F" or "%26" stays part of its text.
    const std::size_t question = target.find('?');
    path = decode(target.substr(0, question), false);
    params.clear();
    if (question == std::string_view::npos) return;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            // Only the first "=" splits: "a=b=c" gives "a" the value "b=c", and a bare "a" gets an
            // empty value.
            const std::size_t eq = pair.find('=');
            params.emplace_back(decode(pair.substr(0, eq), true), eq == std::string_view::npos
                                                                      ? std::string()
                                                                      : decode(pair.substr(eq + 1), true));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
}

}  // namespace rubble::server
