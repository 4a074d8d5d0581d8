/*
 * Checks the coin counter's text and pulse, and the choice of channels for coin sounds, mostly on
 * the scene that CompleteScene builds. The counter tests change the balance through GameData, step
 * frames with Run and read back the text and the panel's scale. The sound tests ask
 * CoinSoundControl for plays and read what the recording audio logged. Delays and animations
 * advance with the frames, so each expectation holds for the simulated time stepped before it.
 */
#include <gtest/gtest.h>

#include "CompleteScene.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/CoinSoundControl.h"
#include "play/PlayerCoinText.h"

namespace wl {
namespace {

using testing::CompleteScene;

float PanelScale(CompleteScene& s) {
    return s.counter.node->localScale().x;
}

TEST(CoinCounterTest, ShowsTheBalanceOnceTheConfigurationIsReady) {
    CompleteScene s;
    s.Boot(0, /*configReady=*/false);
    s.Run(0.5);
    EXPECT_EQ(s.counter.text->text(), "0");  // still waiting
    s.stores->config().Ready = true;
    s.Run(1.0 / 30);
    EXPECT_EQ(s.counter.text->text(), "200");
}

TEST(CoinCounterTest, GainsPulseTheNumberSpendingOnlyChangesIt) {
    CompleteScene s;
    s.Boot();
    GameData& data = s.stores->data();
    // The text is read with no frame in between, so a change of balance has to reach it at once:
    // 200 - 20 = 180.
    data.SpendCoin(20);
    EXPECT_EQ(s.counter.text->text(), "180");
    s.Run(0.15);
    EXPECT_FLOAT_EQ(PanelScale(s), 1);
    EXPECT_FALSE(s.counter.coinText->pulsing());

    data.GetCoin(12.5f);
    EXPECT_EQ(s.counter.text->text(), "192.5");
    s.Run(0.3);
    EXPECT_NEAR(PanelScale(s), PlayerCoinText::kPulseScale, 0.02);
    s.Run(0.25);
    EXPECT_FLOAT_EQ(PanelScale(s), 1);
    EXPECT_FALSE(s.counter.coinText->pulsing());
}

TEST(CoinCounterTest, QuickGainsRestartThePulseAndEndAtOne) {
    CompleteScene s;
    s.Boot();
    GameData& data = s.stores->data();
    data.GetCoin(5);
    s.Run(0.1);
    // The second gain comes 0.1 s into the first pulse, so the check below falls 0.38 s after the
    // first gain but only 0.28 s after the second.
    data.GetCoin(5);
    // Without the restart the panel would be on its way down by now (about 1.07).
    s.Run(0.28);
    EXPECT_GT(PanelScale(s), 1.17f);
    s.Run(0.3);
    EXPECT_FLOAT_EQ(PanelScale(s), 1);
    EXPECT_EQ(s.counter.text->text(), "210");
}

TEST(CoinCounterTest, ShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{120, "120"},  {12.5f, "12.5"},   {0, "0"},
                          {0.1f, "0.1"}, {1e6f, "1000000"}, {-0.0f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(PlayerCoinText::ShortestForm(c.value), c.text) << c.value;
}

TEST(CoinSoundTest, ClinksTakeTheFirstIdlePlayerAndNoneWhenAllAreBusy) {
    CompleteScene s;
    s.Boot();
    CoinSoundControl& sounds = *s.coinSound;
    // Five clinks 0.02 s apart meet three channels, 2 to 4, which stay busy until FinishChannel,
    // so the last two requests are dropped.
    for (int i = 0; i < 5; ++i) sounds.PlayCoinSound(0.02f * static_cast<float>(i));
    s.Run(0.2);
    std::vector<int> channels;
    for (const auto& call : s.audio.Calls())
        if (call.kind == RecordingAudio::Call::Kind::Play && call.clip == CoinSoundControl::kCoinClip)
            channels.push_back(call.channel);
    EXPECT_EQ(channels, (std::vector<int>{2, 3, 4}));

    s.audio.FinishChannel(3);  // that clink has ended
    s.audio.Clear();
    sounds.PlayCoinSound(0);
    sounds.PlayCoinDoneSound(0);
    s.Run(0.05);
    ASSERT_EQ(s.audio.Calls().size(), 2u);
    EXPECT_EQ(s.audio.Calls()[0].channel, 3);
    EXPECT_EQ(s.audio.Calls()[1].channel, 5);

    s.audio.Clear();
    // With all eight channels idle again, silence can only come from the setting.
    for (int c = 0; c < 8; ++c) s.audio.FinishChannel(c);
    s.stores->settings().SetSoundOn(false);
    sounds.PlayCoinSound(0);
    sounds.PlayCoinDoneSound(0.1f);
    s.Run(0.2);
    EXPECT_TRUE(s.audio.Calls().empty());
}

TEST(CoinSoundTest, ADeviceWithFewChannelsKeepsOnlyThoseItHas) {
    CompleteScene s;
    s.Boot();
    RecordingAudio small(4);
    // Only this copy gets the small device. Its channels 0 to 3 leave two for clinks and none for
    // arrivals, so the arrival call below plays nothing.
    Platform platform = s.platform;
    platform.audio = &small;
    Stage stage(platform);
    CoinSoundControl sounds(stage.timers(), stage.resources(), small, nullptr);
    EXPECT_EQ(sounds.channels().coinAudio, (std::vector<int>{2, 3}));
    EXPECT_TRUE(sounds.channels().coinDoneAudio.empty());
    sounds.PlayCoinDoneAudio();
    sounds.PlayCoinAudio();
    ASSERT_EQ(small.Calls().size(), 1u);
    EXPECT_EQ(small.Calls()[0].channel, 2);
}

}  // namespace
}  // namespace wl
