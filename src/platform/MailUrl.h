#pragma once
// A mail as a mailto: link. Every field is percent-encoded byte by byte (UTF-8 stays UTF-8 under
// the encoding), line breaks of the body become %0D%0A, and the one-line fields (recipients,
// subject) lose their line breaks, so no field can end another or start a header of its own.
#include <string>
#include <string_view>
#include <vector>

namespace wl {

struct MailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
};

std::string MailtoUrl(const MailMessage& mail);
// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
// An address fit for a mailto: link: one '@' with something on both sides, no spaces, controls,
// quotes or characters that end a mailto field.
bool IsPlainMailAddress(std::string_view address);

}  // namespace wl
