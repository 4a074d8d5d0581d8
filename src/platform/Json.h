#pragma once
// Tolerant JSON reading: a missing key or a value of another kind reads as 0, false or empty;
// numbers written as strings ("12", "0.5") read as numbers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class JsonValue {
  public:
    JsonValue();  // null
    // Parses text; nullopt (with `error` filled when given) for text that is not JSON.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;

    bool Has(std::string_view key) const;
    JsonValue operator[](std::string_view key) const;  // null when absent or not an object
    JsonValue operator[](std::size_t index) const;     // null when out of range or not an array
    std::size_t Size() const;                          // array length or object member count
    std::vector<std::string> Keys() const;             // object keys in document order

    int Int(int fallback = 0) const;
    int64_t Int64(int64_t fallback = 0) const;
    double Double(double fallback = 0.0) const;
    float Float(float fallback = 0.0f) const { return static_cast<float>(Double(fallback)); }
    bool Bool(bool fallback = false) const;                    // true, 1, "1", "true"
    std::string String(std::string_view fallback = {}) const;  // numbers are written out
    std::vector<std::string> Strings() const;  // an array of strings (other items as String())
    std::string Dump() const;                  // compact JSON text

    struct Impl;

  private:
    std::shared_ptr<const Impl> impl_;
    explicit JsonValue(std::shared_ptr<const Impl> impl);
};

}  // namespace wl
