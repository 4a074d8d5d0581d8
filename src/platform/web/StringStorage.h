#pragma once
// A browser-style storage area: string keys to string values, each write durable on return
// (the page's localStorage), or refused (the quota is full, storage is switched off).
#include <map>
#include <string>
#include <string_view>

namespace wl {

class StringStorage {
  public:
    virtual ~StringStorage() = default;
    // Every item whose key starts with `prefix`.
    virtual std::map<std::string, std::string> Items(std::string_view prefix) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

}  // namespace wl
