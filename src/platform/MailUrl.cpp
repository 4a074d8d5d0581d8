/*
 * Builds mailto: links and judges whether addresses and URLs have a usable form. MailtoUrl first
 * normalises each field, with OneLine for recipients and subject and CrLf for the body, and then
 * runs it through PercentEncode, so the separators it adds itself are the only raw ones in the
 * link. The two checks look at form alone. MailtoUrl does not call them, so a caller that wants a
 * checked address has to ask first.
 */
#include "platform/MailUrl.h"

#include "platform/UrlOpener.h"

namespace wl {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// A one-line field: line breaks and other controls become spaces.
std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// Every line break (CR LF, LF or CR) as CR LF, as mail bodies carry them.
std::string CrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // A CR LF pair counts as one break, so its LF is skipped here; "a\n\rb" is two breaks
            // and gives two CR LF.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // NUL is encoded even if `keep` holds it. Other bytes split into two hex digits: 0xC3 has
        // the halves 12 and 3 and becomes "%C3".
        if (Unreserved(c) || (c != 0 && keep.find(ch) != std::string_view::npos)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string MailtoUrl(const MailMessage& mail) {
    std::string url = "mailto:";
    for (std::size_t i = 0; i < mail.to.size(); ++i) {
        if (i) url += ',';
        // '@' stays readable, while a comma inside a recipient becomes %2C and cannot split the
        // list.
        url += PercentEncode(OneLine(mail.to[i]), "@");
    }
    // The first field present takes the '?', so a mail with a body and no subject still gives
    // "?body=".
    char sep = '?';
    if (!mail.subject.empty()) {
        url += sep;
        url += "subject=" + PercentEncode(OneLine(mail.subject));
        sep = '&';
    }
    if (!mail.body.empty()) {
        url += sep;
        url += "body=" + PercentEncode(CrLf(mail.body));
    }
    return url;
}

bool IsPlainMailAddress(std::string_view a) {
    const auto at = a.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != a.npos)
        return false;
    if (a.size() > 254) return false;
    for (char ch : a) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so an address may hold UTF-8 letters.
        if (c <= 0x20 || c == 0x7f) return false;
        if (std::string_view("\"'<>()[]\\,;:?&=#%/`").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

// Wants a scheme (a letter, then letters, digits, '+', '-' or '.') closed by ':', and no spaces or
// controls anywhere. "mailto:x" passes; "/tmp/x" and "-x" fail at their first character.
bool IsOpenableUrl(const std::string& url) {
    std::size_t i = 0;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (url.empty() || !letter(url[0])) return false;
    while (i < url.size() && (letter(url[i]) || (url[i] >= '0' && url[i] <= '9') || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.'))
        ++i;
    if (i == 0 || i >= url.size() || url[i] != ':') return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace wl
