/*
 * Holds the chosen translation as one enum value, stored under its number, and derives everything
 * that differs between Bibles from it. Both the constructor and SetCurrent pass their value
 * through FromInt, so current_ is never outside the enum. In the switches the KJV is the default
 * branch.
 */
#include "base/BibleService.h"

#include "platform/Log.h"

namespace wl {

BibleService::BibleService(PrefStore& prefs) : prefs_(prefs) {
    PublishInstance();
    if (!prefs_.HasKey(kBibleKey)) return;
    const int stored = prefs_.GetInt(kBibleKey, 0);
    current_ = FromInt(stored);
    // FromInt alters only numbers outside 0..2, so a difference means the stored one was replaced:
    // 7 becomes 0, the KJV. The store itself is not rewritten here.
    if (static_cast<int>(current_) != stored)
        LogWarning("stored Bible " + std::to_string(stored) +
                   " is none the game knows; the King James Version is used");
}

Bible BibleService::FromInt(int value) {
    return value >= 0 && value < kBibleCount ? static_cast<Bible>(value) : Bible::KJV;
}

void BibleService::SetCurrent(Bible bible) {
    bible = FromInt(static_cast<int>(bible));
    if (bible == current_) return;
    // The new value is in place and stored before the event, so a handler that asks for
    // PackResource() or WordLanguage() gets the new Bible's.
    current_ = bible;
    prefs_.SetInt(kBibleKey, static_cast<int>(bible));
    ChangeBibleEvent.Raise();
}

std::string BibleService::PackResource(Bible bible) {
    switch (bible) {
        case Bible::WEB:
            return "Data/Bible/bible_level_web";
        case Bible::RV:
            return "Data/Bible/bible_level_rv";
        default:
            return "Data/Bible/bible_level_en";
    }
}

LanguageType BibleService::WordLanguage(Bible bible) {
    return bible == Bible::RV ? LanguageType::ES : LanguageType::EN;
}

std::string BibleService::KeyPrefix(Bible bible) {
    switch (bible) {
        case Bible::WEB:
            return "web_";
        case Bible::RV:
            return "rv_";
        default:
            return "";
    }
}

std::string_view BibleService::Code(Bible bible) {
    switch (bible) {
        case Bible::WEB:
            return "web";
        case Bible::RV:
            return "rv";
        default:
            return "kjv";
    }
}

std::string_view BibleService::DisplayName(Bible bible) {
    switch (bible) {
        case Bible::WEB:
            return "World English Bible";
        case Bible::RV:
            return "Reina-Valera 1909";
        default:
            return "King James Version";
    }
}

bool BibleService::TakeReinaValeraOffer(int interfaceLanguage) {
    // Tested before the key is written, so asking while the interface is in another language does
    // not use up the single offer.
    if (interfaceLanguage != static_cast<int>(LanguageType::ES) || current_ == Bible::RV) return false;
    if (prefs_.HasKey(kOfferedKey)) return false;
    prefs_.SetInt(kOfferedKey, 1);
    return true;
}

}  // namespace wl
