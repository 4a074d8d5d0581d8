/*
 * Wraps a parsed nlohmann document in small values that each point at one node and share ownership
 * of the whole tree. Parse makes the first value, and the index operators step from it to
 * children. A value without an Impl stands for anything absent, so chained lookups need no checks
 * in between. The typed getters go through AsInt64 and AsDouble, or test the node themselves, and
 * return the caller's fallback when the node does not fit.
 */
#include "platform/Json.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace wl {

using Document = nlohmann::ordered_json;

// A node inside a parsed document; the document is shared, so handing out children copies nothing.
struct JsonValue::Impl {
    // Keeps the tree alive for `node`, which points into it. A child therefore stays valid after
    // the value it came from is gone, and the tree must never be changed.
    std::shared_ptr<const Document> root;
    const Document* node = nullptr;
};

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The whole (trimmed) string must be the number; "12abc" is not 12.
std::optional<double> ParseDouble(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // strtod, not from_chars: not every standard library has the floating-point from_chars yet
    // (the browser build's). What strtod takes beyond it (a second sign, spaces, hex) is refused.
    if (s.front() == '+' || s.front() == ' ' || s.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // ERANGE refuses "1e999", the end check refuses "12abc", and isfinite refuses "inf" and "nan",
    // which strtod accepts.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole numbers are read directly, since a double would lose digits above 2^53. Other text goes
// through ParseDouble and is cut toward zero: "12.7" gives 12.
std::optional<int64_t> ParseInt64(std::string_view s) {
    std::string_view t = Trim(s);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return v;
    std::optional<double> d = ParseDouble(s);
    if (!d) return std::nullopt;
    // As a double the upper constant rounds to 2^63, one more than int64_t can hold, hence >=. The
    // lower bound is exactly -2^63 and is allowed. Casting a value outside this range would be
    // undefined.
    if (*d >= 9223372036854775807.0 || *d < -9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(*d);
}

// The value as a number if it is one or a string holding one.
std::optional<double> AsDouble(const Document* n) {
    if (!n) return std::nullopt;
    if (n->is_number()) return n->get<double>();
    if (n->is_string()) return ParseDouble(n->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int64_t> AsInt64(const Document* n) {
    if (!n) return std::nullopt;
    // The library's is_number_integer() is also true for unsigned numbers, so those are left to
    // the next branch, where values above the int64_t maximum are refused.
    if (n->is_number_integer() && !n->is_number_unsigned()) return n->get<int64_t>();
    if (n->is_number_unsigned()) {
        uint64_t u = n->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (n->is_number_float()) {
        double d = n->get<double>();
        if (!std::isfinite(d) || d >= 9223372036854775807.0 || d < -9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (n->is_string()) return ParseInt64(n->get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

JsonValue::JsonValue() = default;

JsonValue::JsonValue(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    try {
        auto doc = std::make_shared<const Document>(Document::parse(text.begin(), text.end()));
        auto impl = std::make_shared<Impl>();
        // The raw pointer has to be taken before the next line moves `doc` away.
        impl->node = doc.get();
        impl->root = std::move(doc);
        return JsonValue(std::move(impl));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

bool JsonValue::IsNull() const {
    return !impl_ || impl_->node->is_null();
}
bool JsonValue::IsObject() const {
    return impl_ && impl_->node->is_object();
}
bool JsonValue::IsArray() const {
    return impl_ && impl_->node->is_array();
}
bool JsonValue::IsString() const {
    return impl_ && impl_->node->is_string();
}
bool JsonValue::IsNumber() const {
    return impl_ && impl_->node->is_number();
}

// True also for a key whose value is null, which operator[] alone cannot tell from a missing key.
bool JsonValue::Has(std::string_view key) const {
    return IsObject() && impl_->node->find(key) != impl_->node->end();
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!IsObject()) return JsonValue();
    auto it = impl_->node->find(key);
    if (it == impl_->node->end()) return JsonValue();
    auto impl = std::make_shared<Impl>();
    impl->root = impl_->root;
    impl->node = &*it;
    return JsonValue(std::move(impl));
}

JsonValue JsonValue::operator[](std::size_t index) const {
    if (!IsArray() || index >= impl_->node->size()) return JsonValue();
    auto impl = std::make_shared<Impl>();
    impl->root = impl_->root;
    impl->node = &(*impl_->node)[index];
    return JsonValue(std::move(impl));
}

std::size_t JsonValue::Size() const {
    // The library reports size 1 for strings and numbers, so only containers are asked.
    if (IsArray() || IsObject()) return impl_->node->size();
    return 0;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = impl_->node->begin(); it != impl_->node->end(); ++it) keys.push_back(it.key());
    return keys;
}

int JsonValue::Int(int fallback) const {
    std::optional<int64_t> v = AsInt64(impl_ ? impl_->node : nullptr);
    // Out of range means the fallback, not the nearest int: 3000000000 with fallback 5 gives 5.
    if (!v || *v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min()) return fallback;
    return static_cast<int>(*v);
}

int64_t JsonValue::Int64(int64_t fallback) const {
    return AsInt64(impl_ ? impl_->node : nullptr).value_or(fallback);
}

double JsonValue::Double(double fallback) const {
    return AsDouble(impl_ ? impl_->node : nullptr).value_or(fallback);
}

bool JsonValue::Bool(bool fallback) const {
    if (!impl_) return fallback;
    const Document& n = *impl_->node;
    if (n.is_boolean()) return n.get<bool>();
    // A number never reaches the fallback: 1 and 1.0 are true, while 0, 2 and -1 are false.
    if (n.is_number()) return n.get<double>() == 1.0;
    if (n.is_string()) {
        std::string_view s = Trim(n.get_ref<const std::string&>());
        if (s == "1") return true;
        // Setting bit 0x20 lowers ASCII letters, so "True" and "TRUE" match as well. Unlisted
        // words such as "yes" end at the fallback.
        if (s.size() == 4 && (s[0] | 0x20) == 't' && (s[1] | 0x20) == 'r' && (s[2] | 0x20) == 'u' &&
            (s[3] | 0x20) == 'e')
            return true;
        if (s == "0" || s == "false" || s == "False" || s == "FALSE") return false;
    }
    return fallback;
}

std::string JsonValue::String(std::string_view fallback) const {
    if (!impl_) return std::string(fallback);
    const Document& n = *impl_->node;
    if (n.is_string()) return n.get<std::string>();
    if (n.is_number() || n.is_boolean()) return n.dump();
    return std::string(fallback);
}

std::vector<std::string> JsonValue::Strings() const {
    std::vector<std::string> out;
    // Each item keeps its place: ["a", 2, null] gives "a", "2" and "".
    for (std::size_t i = 0, n = IsArray() ? Size() : 0; i < n; ++i) out.push_back((*this)[i].String());
    return out;
}

std::string JsonValue::Dump() const {
    if (!impl_) return "null";
    // Replace, not throw, should a string hold bytes that are not UTF-8.
    return impl_->node->dump(-1, ' ', false, Document::error_handler_t::replace);
}

}  // namespace wl
