#pragma once
// The Bible dialog: King James Version, World English Bible, Reina-Valera 1909, the chosen one
// ticked. As in the language dialog, a tap only moves the tick and closing applies it; the levels,
// the catalogue and the selection then follow the Bible service's change. When the player turns
// the interface to Spanish, the dialog opens once on its own with the Reina-Valera ticked.
#include <vector>

#include "base/OptionalRef.h"
#include "engine/Event.h"
#include "uikit/Popups.h"

namespace wl {

class BibleService;
class LanguageService;
class PresentingStack;
class SoundManager;

class BibleDialogController : public DimmedDialog {
  public:
    BibleDialogController(PresentingStack* stack, BibleService& bible);

    int bibleType = 0;
    std::vector<Node*> selectImagesObj;  // the tick of each Bible
    Node* offerLine = nullptr;           // the line that tells why the dialog opened by itself

    void SelectBible(int bible);
    // Opens the dialog with `bible` ticked and the offer line shown.
    void Offer(int bible);
    void CloseView() override;

  protected:
    void OnEnable() override;

  private:
    BibleService& bible_;
    bool offering_ = false;
};

// Lives on an always active node: after a change of the interface language to Spanish it opens
// the Bible dialog with the Reina-Valera, once per player, when the language dialog has gone.
class BibleOffer : public Component {
  public:
    static constexpr double kDelay = 0.45;  // the language dialog's exit is over by then

    BibleOffer(LanguageService& language, BibleService& bible, BibleDialogController* dialog);

  private:
    LanguageService& language_;
    BibleService& bible_;
    BibleDialogController* dialog_;
    Subscription languageSub_;
};

struct BibleDialogDeps {
    PresentingStack& stack;
    BibleService& bible;
    OptionalRef<LanguageService> language = {};  // none: no offer on a change to Spanish
    OptionalRef<SoundManager> sound = {};        // none: silent buttons
};

// Builds the dialog under `popupCanvas`, inactive, and the offer beside it on the canvas.
Node* BuildBibleDialog(Node* popupCanvas, const BibleDialogDeps& deps);

}  // namespace wl
