"""The packed default configuration: prices, rewards and ad rules."""

import json

# A new player can buy four hints; a level played for the first time pays about 10-20 bonus
# coins, so a hint every three or four levels; finishing a series pays most of a hint.
# Interstitials wait until level 15 and banners until level 10, so the first levels stay free.
CONFIG = {
    "init_coins": 200,
    "hint_coins": 50,
    "fan_coins": 30,
    "bonus_coins": 5,
    "star_coins": 1,
    "video_reward_coins": 25,
    "chapter_reward_coins": 40,
    "daily_verse_reward": 20,
    "brilliance_number": [1, 2, 3, 5, 8, 10],
    "review_level": [12, 40, 100, 250],
    "daily_reward": [
        {"type": "coins", "count": 20, "prob": 35},
        {"type": "coins", "count": 40, "prob": 25},
        {"type": "coins", "count": 60, "prob": 15},
        {"type": "coins", "count": 100, "prob": 8},
        {"type": "half_price", "count": 30, "prob": 12},
        {"type": "half_price", "count": 60, "prob": 5},
    ],
    "full_ads": {"after_level": 15, "time_restrict": 180, "every_level": 3},
    "banner_ads": {"after_level": 10},
    "notification": [{"after_day": 1, "content": "Your daily verse is waiting."}],
}


def build():
    return json.dumps(CONFIG, indent=1) + "\n"
