#include "platform/WebAddress.h"

#include <cctype>

namespace wl {

namespace {

struct WebAddressParts {
    std::string host;
    std::string problem;
};

char AsciiLower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithNoCaseAscii(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiLower(text[i]) != prefix[i]) return false;
    return true;
}

WebAddressParts SplitWebAddress(std::string_view url) {
    WebAddressParts p;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            p.problem = "it holds a blank or a control character";
            return p;
        }
    std::string_view rest;
    if (StartsWithNoCaseAscii(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCaseAscii(url, "http://"))
        rest = url.substr(7);
    else {
        p.problem = "it does not start with http:// or https://";
        return p;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        p.problem = "it names a user";
        return p;
    }
    std::string_view host = authority, port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) {
            p.problem = "its IPv6 host has no closing bracket";
            return p;
        }
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') {
            p.problem = "something follows its host";
            return p;
        }
        if (!port.empty()) port.remove_prefix(1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.empty() || host == "[]") {
        p.problem = "it has no host";
        return p;
    }
    if (authority.find(':') != std::string_view::npos && authority.back() != ']') {
        unsigned long value = 0;
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) {
            if (c < '0' || c > '9') digits = false;
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (!digits || value == 0 || value > 65535) {
            p.problem = "its port is not a number from 1 to 65535";
            return p;
        }
    }
    for (char c : host) p.host.push_back(AsciiLower(c));
    return p;
}

}  // namespace

bool IsWebAddress(std::string_view url, std::string* why) {
    WebAddressParts p = SplitWebAddress(url);
    if (why) *why = p.problem;
    return p.problem.empty();
}

std::string WebAddressHost(std::string_view url) {
    WebAddressParts p = SplitWebAddress(url);
    return p.problem.empty() ? p.host : std::string();
}

}  // namespace wl
