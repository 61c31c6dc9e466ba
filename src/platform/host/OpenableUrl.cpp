/*
 * Accepts a URL only when each of its parts passes a list of allowed forms: the scheme, the
 * authority up to the first '/', '?' or '#', and the tail from there on. After the scheme,
 * "h:80/a?b" splits into the authority "h:80" and the tail "/a?b". Nothing is decoded or
 * rewritten, so the caller opens the very text that was checked.
 */
#include "platform/host/OpenableUrl.h"

#include <cctype>

namespace platform {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain range tests, unlike std::isalnum, do not depend on the locale, and they refuse the bytes
// of non-ASCII characters.
bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Host names are letters, digits, dots and dashes; an IPv6 address in
// brackets; an optional numeric port.
bool isPlainAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        // A position of 1 means "[]", an address with nothing in it.
        if (close == std::string_view::npos || close == 1) return false;
        for (char c : host.substr(1, close - 1)) {
            if (!isHexDigit(c) && c != ':' && c != '.') return false;
        }
        std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            // Only a port may follow the bracket, so "[::1]x" is refused.
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        // User names fail without a test of their own: "a@h" has an '@' in the host, and in
        // "a:b@h" the part after the colon is no number.
        size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty()) return false;
        }
        // The first character must be a letter or digit, which refuses "-h" and ".h".
        if (host.empty() || !isAsciiAlnum(host.front())) return false;
        for (char c : host) {
            if (!isAsciiAlnum(c) && c != '.' && c != '-') return false;
        }
    }
    // Five digits are the length of the highest port, 65535. An empty port here means that none
    // was written, as a colon with nothing after it was refused above.
    if (port.size() > 5) return false;
    for (char c : port) {
        if (!isAsciiDigit(c)) return false;
    }
    return true;
}

// The characters a URL's path, query and fragment may hold, with every
// '%' starting a two-digit escape.
bool isUrlTail(std::string_view tail) {
    constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c == '%') {
            // The length is tested first, so that a cut-off escape is not read past the end: for
            // "%4", 0 + 2 >= 2 refuses it, while "%41" goes on to the digit tests.
            if (i + 2 >= tail.size() || !isHexDigit(tail[i + 1]) || !isHexDigit(tail[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (!isAsciiAlnum(c) && kAllowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // Without a delimiter `end` is npos, which the substr above takes as "up to the end" but which
    // would make this one throw, hence the empty tail.
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return isPlainAuthority(authority) && isUrlTail(tail);
}

}  // namespace platform
