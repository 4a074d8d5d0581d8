/*
 * Puts a localized string into the Text component of its own node, at Start and again after each
 * language change. Without a label or a language service, Refresh leaves things as they are.
 */
#include "base/LanguageText.h"

#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace wl {

LanguageText::LanguageText(std::string file, std::string key, bool toUpper)
    : File(std::move(file)), Key(std::move(key)), isToUpper(toUpper) {}

void LanguageText::Start() {
    Refresh();
    // The callback captures this, so languageSub_ must be reset in OnDestroy, before the component
    // is gone.
    if (LanguageService* service = LanguageService::Instance)
        languageSub_ = service->ChangeLanguageEvent.Subscribe([this] { Refresh(); });
}

void LanguageText::OnDestroy() {
    languageSub_.Reset();
}

void LanguageText::Refresh() {
    Text* label = node() ? node()->GetComponent<Text>() : nullptr;
    LanguageService* service = LanguageService::Instance;
    if (!label || !service) return;
    // The fallback is what the label shows now: the layout's text, or the previous language's.
    std::string text = service->GetFromFile(File, Key, label->text());
    label->SetText(isToUpper ? ToUpperUtf8(text) : text);
}

}  // namespace wl
