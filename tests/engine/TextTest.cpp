#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Font.h"
#include "engine/Text.h"

namespace wl::test {
namespace {

// Box glyphs at size s: advance 0.6 s, ascent 0.8 s, descent 0.2 s, line height 1.2 s.
class TextTest : public StageFixture {
  protected:
    Text* MakeText(std::string s, float size = 50, Vec2 rect = {200, 400}) {
        Node* n = canvas->AddChild("Text");
        n->SetSizeDelta(rect);
        return n->AddComponent<Text>("Fonts/Box", size, std::move(s));
    }
    static const CharQuad* Find(const std::vector<CharQuad>& qs, int plainIndex) {
        for (auto& q : qs)
            if (q.plainIndex == plainIndex) return &q;
        return nullptr;
    }
};

TEST_F(TextTest, WrappedColouredMultiLineQuadsAreExact) {
    Text* t = MakeText("<color=#FF0000>abc</color> de <COLOR=#00ff0080>fgh <size=100>ij</size>k</color>");
    EXPECT_EQ(t->plainText(), "abc de fgh ijk");
    EXPECT_EQ(t->lineCount(), 3);
    const auto& q = t->CharacterQuads();
    EXPECT_EQ(q.size(), 11u);  // spaces have no quad
    struct Expect {
        int index;
        Vec2 bl, tr;
        int line;
    } cases[] = {
        {0, {-100, 150}, {-70, 200}, 0},  // a: first line, baseline 160
        {4, {20, 150}, {50, 200}, 0},     // d: after "abc "
        {7, {-100, 90}, {-70, 140}, 1},   // f: wrapped before "fgh", baseline 100
        {11, {-100, -40}, {-40, 60}, 2},  // i: size 100 moves to its own line, baseline -20
        {12, {-40, -40}, {20, 60}, 2},    // j: 60 wide
        {13, {20, -30}, {50, 20}, 2},     // k: back to 50 after </size>
    };
    for (auto& c : cases) {
        const CharQuad* cq = Find(q, c.index);
        ASSERT_NE(cq, nullptr) << c.index;
        ExpectNear(cq->corners[0], c.bl);
        ExpectNear(cq->corners[2], c.tr);
        ExpectNear(cq->corners[1], {c.bl.x, c.tr.y});
        EXPECT_EQ(cq->line, c.line) << c.index;
    }
    EXPECT_EQ(Find(q, 0)->color, Color::Bytes(255, 0, 0));
    EXPECT_EQ(Find(q, 4)->color, Color::White());
    EXPECT_EQ(Find(q, 13)->color, Color::Bytes(0, 255, 0, 128));
    // Fading the text fades tagged characters too.
    t->SetAlpha(0.5f);
    EXPECT_NEAR(t->CharacterQuads()[0].color.a, 0.5f, 1e-6);
    EXPECT_NEAR(Find(t->CharacterQuads(), 13)->color.a, 0.5f * 128 / 255.0f, 1e-6);
}

TEST_F(TextTest, PlainAndSourceIndicesMapBothWays) {
    Text* t = MakeText("<color=#FF0000>abc</color> d<size=70>é</size>");
    EXPECT_EQ(t->plainText(), "abc dé");
    EXPECT_EQ(t->PlainToSource(0), 15);
    EXPECT_EQ(t->PlainToSource(4), 27);
    EXPECT_EQ(t->PlainToSource(5), 37);  // code points, not bytes
    EXPECT_EQ(t->PlainToSource(6), -1);
    EXPECT_EQ(t->SourceToPlain(0), 0);
    EXPECT_EQ(t->SourceToPlain(27), 4);
    EXPECT_EQ(t->SourceToPlain(20), 3);  // inside </color>: the next plain character
    EXPECT_EQ(t->SourceToPlain(100), -1);
}

TEST_F(TextTest, MalformedTagsStayLiteral) {
    struct Case {
        const char* source;
        const char* plain;
    } cases[] = {
        {"<color=red>x", "<color=red>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=>y", "<size=>y"},
        {"<size=-4>y", "<size=-4>y"},
        {"</color>z", "</color>z"},
        {"<b>w</b>", "<b>w</b>"},
        {"a<color=#ffffff", "a<color=#ffffff"},
        {"<SiZe=60><Color=#000000>n</COLOR></SIZE>", "n"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<size=100000>big", "<size=100000>big"},
        {"<size=1e9>big", "<size=1e9>big"},
    };
    for (auto& c : cases) {
        Text* t = MakeText(c.source);
        EXPECT_EQ(t->plainText(), c.plain) << c.source;
    }
    Text* raw = MakeText("<color=#FF0000>r</color>");
    raw->SetRichText(false);
    EXPECT_EQ(raw->plainText(), "<color=#FF0000>r</color>");
}

struct AlignCase {
    TextAnchor anchor;
    Vec2 bottomLeft;  // of the first glyph in a 200 x 100 rect centred on the node
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, NineWays) {
    Text* t = MakeText("ab", 50, {200, 100});
    t->SetAlignment(GetParam().anchor);
    ExpectNear(t->CharacterQuads().at(0).corners[0], GetParam().bottomLeft);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {-100, 0}},
                                           AlignCase{TextAnchor::UpperCenter, {-30, 0}},
                                           AlignCase{TextAnchor::UpperRight, {40, 0}},
                                           AlignCase{TextAnchor::MiddleLeft, {-100, -25}},
                                           AlignCase{TextAnchor::MiddleCenter, {-30, -25}},
                                           AlignCase{TextAnchor::MiddleRight, {40, -25}},
                                           AlignCase{TextAnchor::LowerLeft, {-100, -50}},
                                           AlignCase{TextAnchor::LowerCenter, {-30, -50}},
                                           AlignCase{TextAnchor::LowerRight, {40, -50}}));

TEST_F(TextTest, SpacingNewlinesOverflowAndTruncation) {
    Text* t = MakeText("ab\n\nc");
    t->SetLetterSpacing(10);
    t->SetLineSpacing(1.5f);
    const auto& q = t->CharacterQuads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NEAR(q[1].corners[0].x, -100 + 40, 1e-3);  // advance 30 + 10
    EXPECT_EQ(q[2].line, 2);
    EXPECT_NEAR(q[2].corners[0].y, 150 - 2 * 90, 1e-3);  // two lines of 60 x 1.5
    EXPECT_EQ(t->lineCount(), 3);

    Text* longLine = MakeText("aaaa aaaa aaaa");
    longLine->SetWrap(false);
    EXPECT_EQ(longLine->lineCount(), 1);
    EXPECT_NEAR(longLine->preferredSize().x, 14 * 30, 1e-3);

    Text* word = MakeText("abcdefghij");  // 300 wide, no space: broken inside the word
    EXPECT_EQ(word->lineCount(), 2);
    EXPECT_EQ(word->CharacterQuads()[6].line, 1);

    Text* tall = MakeText("a b c d e f g h", 50, {40, 130});  // one letter a line; two fit
    tall->SetTruncate(true);
    EXPECT_EQ(tall->lineCount(), 2);
    EXPECT_EQ(tall->CharacterQuads().size(), 2u);
}

// Box glyphs of 50: 30 wide, lines 60 high; a 200 x 130 rect holds two lines of six letters.
TEST_F(TextTest, EllipsizeCutsAfterTheLastWholeWordThatLeavesRoomForTheEllipsis) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"ab cd", "ab cd"}, Case{"ab cd ef gh ij kl", "ab cd ef gh\u2026"},
                          Case{"<color=#FF0000FF>ab cd</color> ef gh ij", "ab cd ef gh\u2026"},
                          Case{"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu\u2026"}}) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, 50, {200, 130});
        t->SetEllipsize(true);
        t->SetTruncate(true);
        EXPECT_EQ(t->plainText(), c.shown);
        EXPECT_EQ(t->text(), c.text) << "the text itself is kept";
        EXPECT_LE(t->lineCount(), 2);
    }
}

// A soft hyphen is a place to break that shows a hyphen only there; with whole words kept, best
// fit shrinks a word that would otherwise be split, CJK text still breaks anywhere.
TEST_F(TextTest, SoftHyphensAndWholeWordsInBestFit) {
    Text* shy = MakeText("abcd\u00ADefgh", 50, {160, 400});  // five letters a line at 50
    EXPECT_EQ(shy->lineCount(), 2);
    std::string drawn;
    for (const CharQuad& q : shy->CharacterQuads()) drawn += static_cast<char>(q.ch);
    EXPECT_EQ(drawn, "abcd-efgh");
    Text* one = MakeText("ab\u00ADcd", 50, {400, 400});
    EXPECT_EQ(one->lineCount(), 1);
    EXPECT_EQ(one->CharacterQuads().size(), 4u) << "no hyphen inside a line";

    struct Case {
        const char* text;
        bool keepWhole;
        float size;  // chosen in [20, 50] for a 200 x 400 rect
    };
    for (const Case& c : {Case{"abcdefghij", false, 50}, Case{"abcdefghij", true, 33},
                          Case{"\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5\u672c", true, 50}}) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, 50, {200, 400});
        t->SetBestFit(true, 20, 50);
        t->SetKeepWordsWhole(c.keepWhole);
        EXPECT_EQ(t->usedFontSize(), c.size);
    }
}

// The player's text size: a text that follows it grows by the scale as far as its rect allows, to 72
// at most, never below its own size; the others keep theirs; a new scale takes at once.
TEST_F(TextTest, FollowersOfTheTextScaleGrowAsFarAsTheirRectsAllow) {
    Node* dialog = canvas->AddChild("Dialog");
    dialog->AddComponent<FollowTextScale>();
    struct Case {
        const char* name;
        bool underDialog, ownFlag;
        float size;  // fixed, or the best fit's largest when bestFitMin > 0
        float bestFitMin;
        Vec2 rect;
        float scaled;  // the size used at a scale of 1.5
    };
    const Case cases[] = {
        {"fixed, room enough", true, false, 40, 0, {400, 400}, 60},
        {"fixed, a narrow rect", true, false, 40, 0, {110, 400}, 45},  // 4 letters at 46 are 110.4 wide
        {"fixed, too narrow at its own size", true, false, 40, 0, {60, 400}, 40},
        {"best fit, grown to the cap", true, false, 54, 20, {1000, 400}, 72},
        {"already heading size", true, false, 80, 0, {1000, 400}, 80},
        {"its own flag", false, true, 40, 0, {400, 400}, 60},
        {"neither", false, false, 40, 0, {400, 400}, 40},
    };
    std::vector<std::pair<const Case*, Text*>> texts;
    for (const Case& c : cases) {
        Node* n = (c.underDialog ? dialog : canvas)->AddChild(c.name);
        n->SetSizeDelta(c.rect);
        Text* t = n->AddComponent<Text>("Fonts/Box", c.size, "abcd");
        t->SetWrap(false);
        if (c.bestFitMin > 0) t->SetBestFit(true, c.bestFitMin, c.size);
        t->SetFollowsTextScale(c.ownFlag);
        texts.emplace_back(&c, t);
    }
    for (float scale : {1.5f, 1.0f}) {
        stage->SetTextScale(scale);
        for (auto [c, t] : texts) EXPECT_EQ(t->usedFontSize(), scale == 1 ? c->size : c->scaled) << c->name;
    }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = MakeText("abcd abcd abcd abcd", 100, {300, 130});
    t->SetBestFit(true, 10, 100);
    float s = t->usedFontSize();
    EXPECT_LT(s, 100);
    EXPECT_GE(s, 10);
    // The size found fits and one larger does not.
    TextSettings st;
    st.fontSize = s;
    TextLayoutResult r;
    Font* font = stage->resources().LoadFont("Fonts/Box");
    LayoutText(font, t->text(), st, {0, 0, 300, 130}, r);
    EXPECT_LE(r.usedSize.y, 130);
    st.fontSize = s + 1;
    LayoutText(font, t->text(), st, {0, 0, 300, 130}, r);
    EXPECT_GT(r.usedSize.y, 130);
}

// Every size of a font packs into the same pages: a screen of labels at a dozen sizes costs a
// page or two, not one each.
TEST_F(TextTest, EverySizeOfAFontSharesItsAtlasPages) {
    for (int size = 36; size <= 80; size += 4) MakeText("Lamp unto my feet", static_cast<float>(size));
    stage->Draw();
    Font* font = stage->resources().LoadFont("Fonts/Box");
    for (int size = 36; size <= 80; size += 4) EXPECT_GE(font->PageCount(size), 1) << size;
    // The first page is sized to the first glyphs; the larger ones start one full-size page.
    EXPECT_EQ(font->PageCount(), 2);
    EXPECT_EQ(renderer.Misuses(), 0);
}

TEST_F(TextTest, GlyphsAreRasterisedOnceIntoASharedAtlas) {
    Text* a = MakeText("hello", 40);
    Text* b = MakeText("hole", 40);
    a->CharacterQuads();
    int afterFirst = glyphs.RasterizeCount();
    b->CharacterQuads();
    EXPECT_EQ(glyphs.RasterizeCount(), afterFirst);  // h, o, l, e already there
    stage->Draw();
    Font* font = stage->resources().LoadFont("Fonts/Box");
    EXPECT_EQ(font->PageCount(40), 1);
    const auto& calls = renderer.LastFrame();
    ASSERT_EQ(calls.size(), 2u);  // the background, then every glyph of both texts in one batch
    EXPECT_EQ(calls[1].indexCount, 9 * 6);
    EXPECT_EQ(renderer.Misuses(), 0);

    // On a half-size window glyphs are rasterised at the size they are drawn.
    Resize(540, 960);
    stage->Draw();
    EXPECT_EQ(font->PageCount(20), 1);
}

TEST_F(TextTest, AtlasAddsPagesWhenFullAndMeasuringAloneMakesNone) {
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) many += c;
    std::string utf8;
    for (char32_t c : many) {  // three bytes each
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    Text* t = MakeText(utf8, 60, {1000, 1800});
    t->SetWrap(true);
    Font* font = stage->resources().LoadFont("Fonts/Box");
    t->CharacterQuads();
    EXPECT_EQ(font->PageCount(60), 0);  // laid out, not drawn yet
    stage->Draw();
    EXPECT_EQ(font->PageCount(60), 2);
    EXPECT_EQ(renderer.Misuses(), 0);  // every glyph went inside its page
    for (const auto& call : renderer.LastFrame())
        for (const Vertex& v : call.vertices) {
            EXPECT_GE(v.u, 0);
            EXPECT_LE(v.u, 1);
            EXPECT_GE(v.v, 0);
            EXPECT_LE(v.v, 1);
        }

    Text* fit = MakeText("abcd abcd abcd", 100, {300, 130});
    fit->SetBestFit(true, 10, 100);
    stage->Draw();
    int sizesWithPages = 0;
    for (int s = 10; s <= 100; ++s) sizesWithPages += font->PageCount(s) > 0 ? 1 : 0;
    EXPECT_EQ(sizesWithPages, 2);  // the big glyphs above and the size best fit chose
}

TEST_F(TextTest, ScalingATextMakesFewGlyphSizes) {
    EXPECT_EQ(Text::RasterSize(40, 0.5f), 20);
    EXPECT_EQ(Text::RasterSize(40, 2), 80);
    EXPECT_EQ(Text::RasterSize(40, 100), 900);
    EXPECT_EQ(Text::RasterSize(40, 0.001f), 6);
    Text* t = MakeText("shrinking", 80);
    Font* font = stage->resources().LoadFont("Fonts/Box");
    for (int i = 100; i >= 10; --i) {  // a tween from 1 to 0.1 over 91 frames
        t->node()->SetLocalScale(i / 100.0f);
        stage->Draw();
    }
    int sizes = 0;
    for (int s = 1; s <= 100; ++s) sizes += font->PageCount(s) > 0 ? 1 : 0;
    EXPECT_LE(sizes, 14);  // a quarter-octave ladder over a bit more than three octaves
}

TEST_F(TextTest, MissingFontOrGlyphsDrawNothingAndLogOnce) {
    LogCapture log;
    Node* n = canvas->AddChild();
    auto* t = n->AddComponent<Text>("Fonts/Nope", 40, "abc");
    auto* t2 = canvas->AddChild()->AddComponent<Text>("Fonts/Nope", 40, "def");
    EXPECT_TRUE(t->CharacterQuads().empty());
    EXPECT_TRUE(t2->CharacterQuads().empty());
    EXPECT_EQ(t->plainText(), "abc");
    stage->Draw();
    EXPECT_EQ(log.Count("Fonts/Nope"), 1);

    glyphs.SetMissing(U'x');
    Text* gap = MakeText("axb");
    const auto& q = gap->CharacterQuads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].plainIndex, 2);
}

TEST_F(TextTest, UnreadableFontFileLaysOutNothingAndSaysSoOncePerSize) {
    files.SetAsset("Fonts/Empty.ttf", "");
    LogCapture log;
    Node* n = canvas->AddChild();
    n->SetSizeDelta({400, 400});
    auto* t = n->AddComponent<Text>("Fonts/Empty", 40, "abc");
    EXPECT_TRUE(t->CharacterQuads().empty());
    t->SetText("abcd");
    EXPECT_TRUE(t->CharacterQuads().empty());
    stage->Draw();
    EXPECT_EQ(log.Count("Fonts/Empty could not be opened at size 40"), 1);
}

TEST_F(TextTest, BrokenUtf8BecomesReplacementCharacters) {
    Text* t =
        MakeText(std::string("a\xff"
                             "b\xe2\x82",
                             5));
    EXPECT_EQ(DecodeUtf8(std::string("a\xff"
                                     "b\xe2\x82",
                                     5)),
              (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(t->CharacterQuads().size(), 5u);
}

TEST_F(TextTest, RelayoutWhenTheRectChanges) {
    Text* t = MakeText("abc def", 50, {400, 100});
    EXPECT_EQ(t->lineCount(), 1);
    t->node()->SetSizeDelta({150, 100});
    EXPECT_EQ(t->lineCount(), 2);
}

}  // namespace
}  // namespace wl::test
