/*
 * Plays a short praise when target words are found in quick succession. The passage's event leads
 * to CrossWordCount, which compares the new time with two remembered ones and calls Play when
 * three finds fall within six seconds. Play picks a word from the current language's list, fades
 * it out, slides the ribbon and sets off the bursts one after another. The flag isPlaying stays
 * set until the ribbon's slide ends and holds back another praise until then. The shadow and the
 * fireworks are optional and are skipped when not set.
 */
#include "play/EncourageCtrl.h"

#include "board/LetterGridLayout.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Random.h"

namespace wl {

// The row index is the language number given to OnLanguageChanged, so rows must keep their order
// and new ones belong at the end. Row 0 is also the fallback. Rows may differ in length: the third
// has seven entries, the others six.
const std::vector<std::vector<std::string>> EncourageCtrl::ConArrs = {
    {"GOOD!", "GREAT!", "BRAVO!", "EXCELLENT!", "AMAZING!", "UNBELIEVABLE!"},
    {"Hervorragend!", "Super!", "Großartig!", "Spitze!", "Prima!", "Weiter so!"},
    {"Super!", "Etonnant!", "Excellent!", "Bien!", "Yeah!", "Joli!", "Habile!"},
    {"ESTUPENDO!", "BRAVO!", "EXCELENTE!", "ASOMBROSO!", "BIEN HECHO!", "BUEN TRABAJO!"},
    {"Molto Bene!", "Ben Fatto!", "Stupefacente!", "Ottimo!", "Perfetto!", "Eccellente!"},
    {"PERFECT!", "EXCELLENT!", "VERBAZEND!", "GROOT!", "GOED GEDAAN!", "HEEL GOED!"},
    {"PERFEKT!", "FREMRAGENDE!", "FORBANSENDE!", "GREAT!", "GODT GJORT!", "MEGET GODT!"},
    {"BOA!", "ÓTIMO!", "BRAVO!", "EXCELENTE!", "SURPREENDENTE!", "INACREDITÁVEL!"},
    {"Imponujący!", "Dobry!", "Wybitny!", "Dobra robota!", "Wspaniały!", "Niesamowity!"},
    {"Imponerande!", "Bra!", "Utestående!", "Bra gjort!", "Perfekt!", "Fantastiska!"},
    {"Impozantní!", "Dobrý!", "Vynikající!", "Výborně!", "Perfektní!", "Úžasný!"},
    {"Hatásos!", "Jó!", "Kiemelkedő!", "Szép munka!", "Szuper!", "Elképesztő!"},
    {"印象的!", "良い!", "抜群!", "よくやった!", "パーフェクト!", "すごい!"},
    {"Vaikuttava!", "Hyvä!", "Maksamatta!", "Hyvin tehty!", "Täydellinen!", "Hämmästyttävä!"},
    {"Imponerende!", "God!", "Fremragende!", "Bra gjort!", "Perfekt!", "Fantastisk!"},
    {"Впечатляющий!", "Хороший!", "Незаурядный!", "Отлично сработано!", "Отлично!", "Удивительно!"},
};

namespace {

// Where each burst goes from the praise text's centre, and its sparks' colour.
struct Burst {
    Vec2 offset;
    const char* color;
};
constexpr Burst kBursts[] = {{{-330, 70}, "FFD54A"}, {{330, 90}, "FF7BB0"}, {{0, 170}, "6FD3FF"}};
constexpr int kSparks = 36;

}  // namespace

// The seeds 1, 2 and 3 give each burst its own pattern, the same on every run. No position is set
// here because Play places the bursts each time.
std::vector<Particles*> EncourageCtrl::MakeFireworks(Node* parent) {
    std::vector<Particles*> out;
    uint64_t seed = 1;
    for (const Burst& b : kBursts) {
        Node* n = parent->AddChild("Firework");
        n->SetSizeDelta({10, 10});
        ParticleSettings p;
        p.color = Color::Hex(b.color);
        p.size = 20;
        p.endSizeFactor = 0.25f;
        p.lifetime = 0.9f;
        p.speedMin = 220;
        p.speedMax = 560;
        p.spinMin = -360;
        p.spinMax = 360;
        p.gravity = {0, -700};
        out.push_back(n->AddComponent<Particles>(p, seed++));
    }
    return out;
}

EncourageCtrl::EncourageCtrl(Node* ribbon, Text* encourageText, int language, bool tallScreen)
    : Ribbon(ribbon), EncourageText(encourageText), tall_(tallScreen) {
    PublishInstance();
    OnLanguageChanged(language);
}

// The shadow is hidden here only if SetShadow was called before Awake runs.
void EncourageCtrl::Awake() {
    if (Ribbon) Ribbon->SetActive(false);
    if (EncourageText) EncourageText->node()->SetActive(false);
    if (shadow_) shadow_->node()->SetActive(false);
}

// A number outside the table, such as -1 or 16 with the present 16 rows, selects row 0. A praise
// already on screen keeps its word, as only the list for the next pick changes.
void EncourageCtrl::OnLanguageChanged(int language) {
    EncourageStrs = ConArrs[(language >= 0 && language < static_cast<int>(ConArrs.size())) ? language : 0];
}

// The result is two heights and not a point: x is for the text, y for the ribbon, which sits 10
// lower in each case. On a tall screen with a square grid and a banner, -575 and -585 are raised
// by 60 to -515 and -525. The grid shape makes no difference on screens that are not tall.
Vec2 EncourageCtrl::Anchors(bool tallScreen, bool squareGrid, bool banner) {
    float text, ribbon;
    if (!tallScreen) {
        text = -505, ribbon = -515;
    } else if (!squareGrid) {
        text = -495, ribbon = -505;
    } else {
        text = -575, ribbon = -585;
    }
    if (banner) {
        text += tallScreen && squareGrid ? 60 : 50;
        ribbon += tallScreen && squareGrid ? 60 : 50;
    }
    return {text, ribbon};
}

void EncourageCtrl::Listen(LetterGridLayout& passage) {
    foundSub_ = passage.onTargetWordFound.Subscribe([this] { CrossWordCount(); });
}

// Keeps the times of the last two finds. Finds at 10, 13 and 15 s give 15 - 10 = 5, so the praise
// plays and both times are cleared; the next praise needs three new finds. Finds at 10, 15 and 17
// s give 7, so the window moves on to 15 and 17, and a find at 20 s then succeeds.
void EncourageCtrl::CrossWordCount() {
    // 0 means unset, so the clock is read from the first frame on.
    double now = stage().clock().time;
    if (now <= 0) now = 1e-6;
    if (lastTime_0 == 0) {
        lastTime_0 = now;
        return;
    }
    if (lastTime_1 == 0) {
        lastTime_1 = now;
        return;
    }
    // While a praise is showing, this test fails and the times below still move on, so words found
    // meanwhile count towards the next one.
    if (now - lastTime_0 < 6 && !isPlaying) {
        Play();
        lastTime_0 = lastTime_1 = 0;
        return;
    }
    lastTime_0 = lastTime_1;
    lastTime_1 = now;
}

void EncourageCtrl::Play() {
    if (!EncourageText || !Ribbon || EncourageStrs.empty()) return;
    isPlaying = true;
    Random* rnd = stage().platform().random;
    int pick = rnd ? rnd->Range(0, static_cast<int>(EncourageStrs.size())) : 0;
    Node* textNode = EncourageText->node();
    textNode->SetActive(true);
    EncourageText->SetText(EncourageStrs[pick]);
    // The previous fade left the text at alpha 0, so the full colour must be restored before a new
    // fade starts.
    EncourageText->SetColor(Color::White());
    // InExpo changes very little at first and drops steeply at the end, so the word stays readable
    // for most of the two seconds.
    DOFade(EncourageText, 0, 2.0f)->SetEase(Ease::InExpo).OnComplete([textNode] {
        textNode->SetActive(false);
    });
    if (shadow_) {
        Node* s = shadow_->node();
        s->SetActive(true);
        shadow_->SetText(EncourageStrs[pick]);
        shadow_->SetColor(Color{0.08f, 0.1f, 0.25f, 0.5f});
        DOFade(shadow_, 0, 2.0f)->SetEase(Ease::InExpo).OnComplete([s] { s->SetActive(false); });
    }
    // The heights are worked out anew for each praise, so a change of banner or grid shape takes
    // effect from the next one.
    Vec2 a = Anchors(tall_, square_, banner_);
    Ribbon->SetActive(true);
    Ribbon->SetAnchoredPosition({0, a.y});
    textNode->SetAnchoredPosition({0, a.x});
    if (shadow_) shadow_->node()->SetAnchoredPosition({5, a.x - 7});
    // The ribbon starts at x = 0 and moves by its own width. Its end clears isPlaying, so its
    // duration should match the two-second fades above.
    DOAnchorPosX(Ribbon, Ribbon->size().x, 2.0f)->SetEase(Ease::Linear).OnComplete([this] {
        isPlaying = false;
        Ribbon->SetActive(false);
    });
    for (size_t i = 0; i < Firework.size(); ++i) {
        Particles* burst = Firework[i];
        if (!burst) continue;
        // More bursts than places wrap around: a fourth one would reuse the first place. A null
        // entry still uses up its place and its half second.
        const size_t place = i % std::size(kBursts);
        burst->node()->SetAnchoredPosition(Vec2{0, a.x} + kBursts[place].offset);
        Invoke(0.5 * static_cast<double>(i), [burst] { burst->Burst(kSparks); });
    }
}

}  // namespace wl
