#pragma once
// The page's localStorage as a StringStorage.
#include "platform/web/StringStorage.h"

namespace wl {

class BrowserStorage : public StringStorage {
  public:
    std::map<std::string, std::string> Items(std::string_view prefix) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;
};

}  // namespace wl
