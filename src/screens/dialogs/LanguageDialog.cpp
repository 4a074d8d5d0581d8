/*
 * Holds the ticked language in languageType while the dialog is open and passes it to the language
 * service on closing. OnEnable turns the field into a tick and a scroll position without asking
 * the service again, so it shows the value from construction or from the last accepted tap.
 * SelectLanguage changes the field and the ticks, and leaves the scroll where the player put it.
 */
#include "screens/dialogs/LanguageDialog.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "base/LanguageType.h"
#include "engine/GridLayout.h"
#include "engine/Node.h"

namespace wl {

LanguageDialogController::LanguageDialogController(PresentingStack* stack, LanguageService& language)
    : DimmedDialog(stack), languageType(language.CurrentLanguage()), language_(language) {}

void LanguageDialogController::OnEnable() {
    DimmedDialog::OnEnable();
    for (std::size_t i = 0; i < selectImagesObj.size(); ++i)
        if (selectImagesObj[i]) selectImagesObj[i]->SetActive(static_cast<int>(i) == languageType);
    if (Grid) Grid->SetAnchoredPosition({0, ScrollFor(languageType)});
}

float LanguageDialogController::ScrollFor(int language) const {
    const float row = gridLayoutGroup ? gridLayoutGroup->cellSize().y + gridLayoutGroup->spacing().y : 0;
    // Two rows stay above the chosen one where the list allows. With a row of 188, language 5
    // gives 564, language 1 gives -188 and is held at 0, and language 15 gives 2444 and is held at
    // 2256. Without a grid layout the result is 0.
    return std::clamp(row * static_cast<float>(language - 2), 0.0f, kMaxScroll);
}

void LanguageDialogController::SelectLanguage(int newLanguage) {
    if (newLanguage == languageType || newLanguage < 0 || newLanguage >= kLanguageCount) return;
    auto tick = [this](int i, bool on) {
        if (i >= 0 && i < static_cast<int>(selectImagesObj.size()) && selectImagesObj[i])
            selectImagesObj[i]->SetActive(on);
    };
    tick(languageType, false);
    tick(newLanguage, true);
    languageType = newLanguage;
}

void LanguageDialogController::CloseView() {
    // A close asked for during the entrance comes back here once the entrance is over; the
    // language is applied by the close that is carried out, once.
    if (!closing() && !didCloseSetting()) language_.SetCurrentLanguage(languageType);
    DimmedDialog::CloseView();
}

}  // namespace wl
