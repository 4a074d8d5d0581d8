#pragma once
// A label that shows one text of the language service (by file and key) on the Text of its
// node and follows language changes. A missing text keeps what the label shows.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Text;

class LanguageText : public Component {
  public:
    LanguageText(std::string file, std::string key, bool toUpper = false);
    // Shows the current language's text now (also run at start and on every change).
    void Refresh();

    std::string File;
    std::string Key;
    bool isToUpper = false;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Subscription languageSub_;
};

}  // namespace wl
