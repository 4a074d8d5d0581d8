/*
 * Builds the settings dialog from a list of rows, each with a name, a height and a function that
 * fills it. The list is put together first because the card is sized from the sum of the heights.
 * Then the frame, the dialog component and the SettingView are made, and the fill functions run
 * last, since they store switches on the view and hand its methods to the buttons. Those functions
 * refer to locals of BuildSettingDialog, so they have to run before it returns; the button
 * handlers hold a copy of the view pointer and can outlast the call.
 */
#include <algorithm>
#include <functional>
#include <vector>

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

constexpr float kRowWidth = 800;
constexpr float kSwitchRow = 160, kButtonRow = 180;
// Space on the card above and below the list. With the list at its full 1500 the card is 190 +
// 1500 + 40 = 1730 high.
constexpr float kListTop = 190, kListBottom = 40;
// The tallest the card grows; more rows than fit scroll inside it.
constexpr float kMostRows = 1500;

// One row: an icon, the switch's name and the switch (its on and off looks as two pictures). A
// long name wraps to a second line at the size of the others before it shrinks.
UISwitchButton* FillSwitchRow(Node* r, const char* button, Resources& res, const char* icon, const char* key,
                              const char* fallback, SoundManager* sound, std::function<void()> onTap) {
    AddIcon(r, "Icon", Place::At({0, 0.5f}, {96, 96}, {20, 0}), res, icon, style::TitleBlue());
    // The insets keep the name clear of its neighbours: the icon takes 20 + 96 = 116 of the 140 on
    // one side, the switch 180 + 20 = 200 of the 210 on the other.
    Text* label = AddLabel(r, "Label", Place::Fill(140, 0, 210, 0), style::kBodyFont, 54, style::BodyText(),
                           TextAnchor::MiddleLeft, fallback);
    label->SetWrap(true);
    label->SetLineSpacing(0.9f);
    label->SetBestFit(true, 36, 54);
    label->SetKeepWordsWhole(true);
    label->node()->AddComponent<LanguageText>("Settings", key);
    Node* sw = AddNode(r, button, Place::At({1, 0.5f}, {180, 108}, {-20, 0}));
    // The switch node has no picture of its own, so both stretched children are raycast targets: a
    // press on whichever one shows can reach the Button on their parent.
    auto* on = sw->AddChild("On");
    on->SetStretch();
    on->AddComponent<Image>(res.LoadSprite("Sprites/ui/switch_on"))->SetRaycastTarget(true);
    auto* off = sw->AddChild("Off");
    off->SetStretch();
    off->AddComponent<Image>(res.LoadSprite("Sprites/ui/switch_off"))->SetRaycastTarget(true);
    auto* look = sw->AddComponent<UISwitchButton>();
    // Despite their names these two fields take the picture nodes, not texts.
    look->onText = on;
    look->offText = off;
    auto* b = sw->AddComponent<Button>();
    b->SetPressScale(0.95f);
    b->onClick.Add(std::move(onTap));
    sw->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return look;
}

// The text size row: the icon, the setting's name and a pill naming the step in force; a press
// takes the next step (after the largest, the usual size again).
void FillTextSizeRow(Node* r, Resources& res, SoundManager* sound, SettingView* view) {
    AddIcon(r, "Icon", Place::At({0, 0.5f}, {96, 96}, {20, 0}), res, "Sprites/icons/text_size",
            style::TitleBlue());
    Text* label = AddLabel(r, "Label", Place::Fill(140, 0, 330, 0), style::kBodyFont, 54, style::BodyText(),
                           TextAnchor::MiddleLeft, "Text size");
    label->SetWrap(true);
    label->SetLineSpacing(0.9f);
    label->SetBestFit(true, 36, 54);
    label->SetKeepWordsWhole(true);
    label->node()->AddComponent<LanguageText>("Settings", "TextSize");
    PillButton b = AddPillButton(r, "TextSizeButton", Place::At({1, 0.5f}, {290, 108}, {-20, 0}),
                                 Color::Hex("4B8FE2"), "Normal", 44);
    // The pill has a fixed width, so the step's name stays on one line and shrinks from 44 to no
    // less than 36.
    b.caption->SetWrap(false);
    b.caption->SetBestFit(true, 36, 44);
    // The view keeps the caption's LanguageText, so it can reach the wording after the build. The
    // caption starts out with the key of the normal size.
    view->textSizeName = b.caption->node()->AddComponent<LanguageText>("Settings", "TextSizeNormal");
    b.button->onClick.Add([view] { view->ChangeTextSize(); });
    b.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
}

// A row that is one wide, centred pill. `caption` serves both as the pill's first text and as its
// key under "Settings", so a new button needs a caption that is also a key there.
PillButton FillButtonRow(Node* r, const char* name, Color color, const char* caption, Resources& res,
                         const char* icon, SoundManager* sound, std::function<void()> onTap) {
    PillButton b = AddPillButton(r, name, Place::Centre({680, 150}), color, caption, 60, &res, icon);
    b.caption->node()->AddComponent<LanguageText>("Settings", caption);
    b.button->onClick.Add(std::move(onTap));
    b.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return b;
}

}  // namespace

Node* BuildSettingDialog(Node* popupCanvas, const SettingDialogDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    SettingView* view = nullptr;  // made with the card, before the rows
    SoundManager* sound = deps.sound;
    // The rows, top to bottom: a new setting is one more line here.
    struct Row {
        const char* name;
        float height;
        std::function<void(Node*)> fill;
    };
    // Makes the fill function of a switch row from two member pointers: `change` is the
    // SettingView method a tap calls, `look` the field that receives the switch. In the sound row
    // a tap calls ChangeSound and soundBtn gets the UISwitchButton. `view` is captured by
    // reference because it is still null while the rows are being listed.
    auto toggle = [&res, sound, &view](const char* button, const char* icon, const char* key,
                                       const char* text, void (SettingView::*change)(),
                                       UISwitchButton* SettingView::*look) {
        return [=, &res, &view](Node* row) {
            // A copy for the tap handler, which is still needed when the local `view` is gone.
            SettingView* v = view;
            v->*look =
                FillSwitchRow(row, button, res, icon, key, text, sound, [v, change] { (v->*change)(); });
        };
    };
    // These nine rows do not depend on `deps` and add up to 8 * 160 + 180 = 1460. The language row
    // has to stay last here, because the speech row is inserted just before the last one.
    std::vector<Row> rows = {
        {"SoundRow", kSwitchRow,
         toggle("SoundSwitch", "Sprites/icons/sound", "Sound", "Sound", &SettingView::ChangeSound,
                &SettingView::soundBtn)},
        {"MusicRow", kSwitchRow,
         toggle("MusicSwitch", "Sprites/icons/music", "Music", "Music", &SettingView::ChangeMusic,
                &SettingView::musicBtn)},
        {"NotificationRow", kSwitchRow,
         toggle("NotificationSwitch", "Sprites/icons/bell", "Notification", "Notifications",
                &SettingView::ChangeNotification, &SettingView::NotificationBtn)},
        {"DarkThemeRow", kSwitchRow,
         toggle("DarkThemeSwitch", "Sprites/icons/moon", "DarkTheme", "Dark theme",
                &SettingView::ChangeDarkTheme, &SettingView::darkThemeBtn)},
        {"ColorBlindRow", kSwitchRow,
         toggle("ColorBlindSwitch", "Sprites/icons/patterns", "ColorBlind", "Colour-blind capsules",
                &SettingView::ChangeColorBlind, &SettingView::colorBlindBtn)},
        {"ReadAloudRow", kSwitchRow,
         toggle("ReadAloudSwitch", "Sprites/icons/sound", "ReadAloud", "Read aloud",
                &SettingView::ChangeReadAloud, &SettingView::readAloudBtn)},
        {"LowPowerRow", kSwitchRow,
         toggle("LowPowerSwitch", "Sprites/icons/cloud", "LowPower", "Low-power mode",
                &SettingView::ChangeLowPower, &SettingView::lowPowerBtn)},
        {"LessMotionRow", kSwitchRow,
         toggle("LessMotionSwitch", "Sprites/icons/bird", "LessMotion", "Less motion",
                &SettingView::ChangeLessMotion, &SettingView::lessMotionBtn)},
        {"LanguageRow", kButtonRow,
         [&](Node* row) {
             SettingView* v = view;
             FillButtonRow(row, "LanguageButton", Color::Hex("4B8FE2"), "Language", res,
                           "Sprites/icons/globe", sound, [v] { v->OpenLanguageDialog(); });
         }},
    };
    // Where the machine can speak: speaking what happens, under the other switches.
    if (deps.speech)
        rows.insert(rows.end() - 1,
                    {"SpeakRow", kSwitchRow,
                     toggle("SpeakSwitch", "Sprites/icons/sound", "Speak", "Speak what happens",
                            &SettingView::ChangeSpeak, &SettingView::speakBtn)});
    // Beside the language: how the texts read.
    rows.push_back({"TextSizeRow", kSwitchRow, [&](Node* row) { FillTextSizeRow(row, res, sound, view); }});
    if (deps.bibleDialog)
        rows.push_back({"BibleRow", kButtonRow, [&](Node* row) {
                            SettingView* v = view;
                            // Set before the button is made, so the view has its dialog by the
                            // time a press can ask for it.
                            v->bibleDialog = deps.bibleDialog;
                            FillButtonRow(row, "BibleButton", Color::Hex("8A63D2"), "Bible", res,
                                          "Sprites/icons/book", sound, [v] { v->OpenBibleDialog(); });
                        }});
    rows.push_back({"SupportRow", kButtonRow, [&](Node* row) {
                        SettingView* v = view;
                        FillButtonRow(row, "SupportButton", style::ButtonGreen(), "Support", res,
                                      "Sprites/icons/mail", sound, [v] { v->GetSupport(); });
                    }});

    // Even without the optional rows the sum is 1460 + 160 + 180 = 1800, so the cap of 1500
    // applies and the list scrolls. The sum itself would count again if enough rows were taken
    // out.
    float rowsHeight = 0;
    for (const Row& r : rows) rowsHeight += r.height;
    const float listHeight = std::min(rowsHeight, kMostRows);
    DialogFrame f = AddDialogFrame(popupCanvas, "SettingDialog", {900, kListTop + listHeight + kListBottom},
                                   res, "Settings", "Settings", "Settings", "SettingsCloseButton");
    // Made before the view, whose constructor takes it. It also gets the frame's shade, its two
    // animation objects and the card's canvas group.
    auto* dialog = f.root->AddComponent<SettingViewController>(deps.stack);
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;

    // From here on `view` is set and the fill functions may run. The settings are required, unlike
    // speech and the Bible dialog, whose rows are simply left out.
    view = f.card->AddComponent<SettingView>(*deps.settings, deps.coordinator, dialog);
    RowList list = AddRowList(f.card, Place::Top({kRowWidth, listHeight}, kListTop));
    for (const Row& r : rows) r.fill(list.AddRow(r.name, r.height));
    list.Finish();

    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, deps.sound, UIAFX::close_click);
    // Handed back inactive, so building the dialog does not put it on screen.
    f.root->SetActive(false);
    return f.root;
}

}  // namespace wl
