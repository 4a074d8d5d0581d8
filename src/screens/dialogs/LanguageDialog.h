#pragma once
// The language dialog: the sixteen languages in a scrolled list, each written in its own script,
// the chosen one ticked. Tapping a language only moves the tick; closing the dialog (its buttons
// or the back key) applies it, and the whole interface follows the language service's change.
#include <vector>

#include "base/OptionalRef.h"
#include "uikit/Popups.h"

namespace wl {

class GridLayout;
class LanguageService;
class PresentingStack;
class SoundManager;

class LanguageDialogController : public DimmedDialog {
  public:
    // Row height (cell and spacing) times rows past the second, as far as the list goes.
    static constexpr float kMaxScroll = 2256;

    LanguageDialogController(PresentingStack* stack, LanguageService& language);

    int languageType = 0;
    std::vector<Node*> selectImagesObj;  // the tick of each language, by LanguageType
    Node* Grid = nullptr;
    GridLayout* gridLayoutGroup = nullptr;

    void SelectLanguage(int newLanguage);
    void CloseView() override;
    // Where the list is scrolled to show `language`.
    float ScrollFor(int language) const;

  protected:
    void OnEnable() override;

  private:
    LanguageService& language_;
};

struct LanguageDialogDeps {
    PresentingStack& stack;
    LanguageService& language;
    OptionalRef<SoundManager> sound = {};  // none: silent buttons
};

// Builds the dialog under `popupCanvas`, inactive (the coordinator's pages.LanguageDialogObj).
Node* BuildLanguageDialog(Node* popupCanvas, const LanguageDialogDeps& deps);

}  // namespace wl
