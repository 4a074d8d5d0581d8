// A font without a script (Comfortaa has no Japanese) borrows the glyphs from its fallback, so a
// label in any of the game's languages shows every character.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Font.h"
#include "engine/Text.h"

namespace wl::test {
namespace {

class FontFallbackTest : public StageFixture {
  protected:
    FontFallbackTest() {
        files.SetAsset("Fonts/Latin.ttf", "latin bytes");
        files.SetAsset("Fonts/Gothic.ttf", "gothic bytes");
        for (char32_t c : {U'日', U'本', U'語'}) glyphs.SetMissingIn("latin bytes", c);
        glyphs.SetMissingIn("gothic bytes", U'Ж');
        glyphs.SetMissingIn("latin bytes", U'Ж');
    }
    Text* Label(const std::string& s) {
        Node* n = canvas->AddChild("Label");
        n->SetSizeDelta({1000, 200});
        auto* t = n->AddComponent<Text>("Fonts/Latin", 50, s);
        t->SetWrap(false);
        return t;
    }
    int Visible(Text* t) { return static_cast<int>(t->CharacterQuads().size()); }
};

TEST_F(FontFallbackTest, MissingGlyphsComeFromTheFallbackLoadedBeforeOrAfter) {
    Text* before = Label("Lv 日本語");
    EXPECT_EQ(Visible(before), 2) << "without a fallback the three characters show nothing";

    stage->resources().SetFallbackFonts({"Fonts/Gothic"});
    Text* after = Label("Lv 日本語");
    EXPECT_EQ(Visible(after), 5);
    EXPECT_NEAR(after->preferredSize().x, 6 * 30.0f, 1e-3) << "each borrowed glyph keeps its advance";
    Font* latin = stage->resources().LoadFont("Fonts/Latin");
    EXPECT_EQ(latin->fallback(), stage->resources().LoadFont("Fonts/Gothic"));
    EXPECT_EQ(stage->resources().LoadFont("Fonts/Gothic")->fallback(), nullptr) << "the last of the chain";
    EXPECT_FALSE(latin->Glyph(U'Ж', 50).present) << "missing everywhere stays missing";

    // A chain that leads back to itself ends instead of looping.
    latin->SetFallback(stage->resources().LoadFont("Fonts/Gothic"));
    stage->resources().LoadFont("Fonts/Gothic")->SetFallback(latin);
    EXPECT_FALSE(latin->Glyph(U'Ж', 50).present);
    EXPECT_TRUE(latin->Glyph(U'日', 50, true).present);
}

TEST_F(FontFallbackTest, TheFallbackFileIsReadOnlyWhenAGlyphIsMissing) {
    // The fallback is named before its file can be had (the browser fetches it on demand).
    files.RemoveAsset("Fonts/Gothic.ttf");
    stage->resources().SetFallbackFonts({"Fonts/Gothic"});
    EXPECT_EQ(Visible(Label("Lv 1")), 3) << "a text the font covers needs no fallback";
    files.SetAsset("Fonts/Gothic.ttf", "gothic bytes");
    EXPECT_EQ(Visible(Label("Lv 日本")), 4) << "the fallback is read when the first missing glyph is asked";
}

}  // namespace
}  // namespace wl::test
