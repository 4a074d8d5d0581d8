#include "base/LanguageText.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "screens/dialogs/SettingDialog.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// One row: an icon, the switch's name and the switch (its on and off looks as two pictures).
UISwitchButton* AddSwitchRow(Node* card, const char* row, const char* button, float y, Resources& res,
                             const char* icon, const char* key, const char* fallback, SoundManager* sound,
                             std::function<void()> onTap) {
    Node* r = AddNode(card, row, Place::Top({760, 140}, y));
    AddIcon(r, "Icon", Place::At({0, 0.5f}, {96, 96}), res, icon, style::TitleBlue());
    Text* label = AddLabel(r, "Label", Place::Fill(130, 0, 220, 0), style::kBodyFont, 54, style::BodyText(),
                           TextAnchor::MiddleLeft, fallback);
    label->SetWrap(false);
    label->SetBestFit(true, 36, 54);
    label->node()->AddComponent<LanguageText>("Settings", key);
    Node* sw = AddNode(r, button, Place::At({1, 0.5f}, {180, 108}));
    auto* on = sw->AddChild("On");
    on->SetStretch();
    on->AddComponent<Image>(res.LoadSprite("Sprites/ui/switch_on"))->SetRaycastTarget(true);
    auto* off = sw->AddChild("Off");
    off->SetStretch();
    off->AddComponent<Image>(res.LoadSprite("Sprites/ui/switch_off"))->SetRaycastTarget(true);
    auto* look = sw->AddComponent<UISwitchButton>();
    look->onText = on;
    look->offText = off;
    auto* b = sw->AddComponent<Button>();
    b->SetPressScale(0.95f);
    b->onClick.Add(std::move(onTap));
    sw->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return look;
}

}  // namespace

Node* BuildSettingDialog(Node* popupCanvas, const SettingDialogDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    // The Bible button takes a row of its own below the language button.
    const float bibleRow = deps.bibleDialog ? 180 : 0;
    DialogFrame f = AddDialogFrame(popupCanvas, "SettingDialog", {900, 1440 + bibleRow}, res, "Settings",
                                   "Settings", "Settings", "SettingsCloseButton");
    auto* dialog = f.root->AddComponent<SettingViewController>(deps.stack);
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;

    auto* view = f.card->AddComponent<SettingView>(*deps.settings, deps.coordinator, dialog);
    view->soundBtn = AddSwitchRow(f.card, "SoundRow", "SoundSwitch", 210, res, "Sprites/icons/sound", "Sound",
                                  "Sound", deps.sound, [view] { view->ChangeSound(); });
    view->musicBtn = AddSwitchRow(f.card, "MusicRow", "MusicSwitch", 370, res, "Sprites/icons/music", "Music",
                                  "Music", deps.sound, [view] { view->ChangeMusic(); });
    view->NotificationBtn =
        AddSwitchRow(f.card, "NotificationRow", "NotificationSwitch", 530, res, "Sprites/icons/bell",
                     "Notification", "Notifications", deps.sound, [view] { view->ChangeNotification(); });
    view->darkThemeBtn =
        AddSwitchRow(f.card, "DarkThemeRow", "DarkThemeSwitch", 690, res, "Sprites/icons/moon", "DarkTheme",
                     "Dark theme", deps.sound, [view] { view->ChangeDarkTheme(); });
    view->colorBlindBtn =
        AddSwitchRow(f.card, "ColorBlindRow", "ColorBlindSwitch", 850, res, "Sprites/icons/patterns",
                     "ColorBlind", "Colour-blind capsules", deps.sound, [view] { view->ChangeColorBlind(); });

    PillButton language = AddPillButton(f.card, "LanguageButton", Place::Top({680, 150}, 1050),
                                        Color::Hex("4B8FE2"), "Language", 60, &res, "Sprites/icons/globe");
    language.caption->node()->AddComponent<LanguageText>("Settings", "Language");
    language.button->onClick.Add([view] { view->OpenLanguageDialog(); });
    language.node->AddComponent<AFXButton>(deps.sound, UIAFX::ui_click);

    if (deps.bibleDialog) {
        view->bibleDialog = deps.bibleDialog;
        PillButton bible = AddPillButton(f.card, "BibleButton", Place::Top({680, 150}, 1230),
                                         Color::Hex("8A63D2"), "Bible", 60, &res, "Sprites/icons/book");
        bible.caption->node()->AddComponent<LanguageText>("Settings", "Bible");
        bible.button->onClick.Add([view] { view->OpenBibleDialog(); });
        bible.node->AddComponent<AFXButton>(deps.sound, UIAFX::ui_click);
    }

    PillButton support = AddPillButton(f.card, "SupportButton", Place::Top({680, 150}, 1230 + bibleRow),
                                       style::ButtonGreen(), "Support", 60, &res, "Sprites/icons/mail");
    support.caption->node()->AddComponent<LanguageText>("Settings", "Support");
    support.button->onClick.Add([view] { view->GetSupport(); });
    support.node->AddComponent<AFXButton>(deps.sound, UIAFX::ui_click);

    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, deps.sound, UIAFX::close_click);
    f.root->SetActive(false);
    return f.root;
}

}  // namespace wl
