/*
 * Gathers a few system facts and reduces each to one short line of text. Every source may be
 * missing: an unreadable file gives an empty string, and the description falls back from product
 * name to machine type to "unknown".
 */
#include "platform/desktop/DesktopDevice.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace wl {

namespace {

constexpr std::size_t kMaxField = 120;

// One line of plain text, short: these files are the machine's, not ours.
std::string Clean(std::string s) {
    std::string out;
    for (char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
        // Control characters have become spaces by now, so leading and repeated ones are dropped
        // together: a tab, "A", two spaces and "B" give "A B".
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.size() > kMaxField) out.resize(kMaxField);
    return out;
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Clean(line);
}

std::string OsReleaseName(const std::string& root) {
    // The first file with a PRETTY_NAME line wins; the second is read only when the first is
    // missing or lacks that line.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(root + file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string v = line.substr(12);
            // Quotes go only as a matching pair; the size check keeps a lone quote from counting
            // as both ends.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return Clean(v);
        }
    }
    return {};
}

// Firmware fills these with words that mean "nothing here".
bool Meaningless(const std::string& s) {
    for (const char* junk : {"To Be Filled By O.E.M.", "To be filled by O.E.M.", "Default string",
                             "System Product Name", "Not Applicable", "None"})
        if (s == junk) return true;
    return s.empty();
}

}  // namespace

DeviceDescription DescribeThisMachine(const std::string& appVersion, const std::string& root) {
    DeviceDescription d;
    d.appVersion = Clean(appVersion);
    struct utsname u {};
    const bool haveUname = ::uname(&u) == 0;
    std::string kernel = haveUname ? Clean(std::string(u.sysname) + " " + u.release + " " + u.machine) : "";
    std::string os = OsReleaseName(root);
    // Joins both names with "; " when both are known, otherwise uses whichever there is.
    d.operatingSystem = os.empty() ? kernel : kernel.empty() ? os : Clean(os + "; " + kernel);
    const std::string dmi = root + "/sys/class/dmi/id/";
    std::string vendor = FirstLine(dmi + "sys_vendor"), product = FirstLine(dmi + "product_name");
    if (Meaningless(product)) product.clear();
    if (Meaningless(vendor)) vendor.clear();
    // The vendor is left out when the product already starts with it: "Foo" and "Foo 12" give "Foo
    // 12", but "Foo" and "Bar 12" give "Foo Bar 12".
    if (!product.empty())
        d.model = Clean(vendor.empty() || product.rfind(vendor, 0) == 0 ? product : vendor + " " + product);
    else
        d.model = haveUname ? Clean(u.machine) : "unknown";
    return d;
}

}  // namespace wl
