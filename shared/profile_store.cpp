#include "shared/profile_store.h"

#include <cctype>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr char kOn[] = "On";
constexpr char kOff[] = "Off";

bool BeginsWithNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    std::size_t digit = start;
    if (text[digit] == '-' || text[digit] == '+') ++digit;
    return digit < text.size() && std::isdigit(static_cast<unsigned char>(text[digit]));
}

}  // namespace

bool IsOnWord(std::string_view text) {
    return EqualsIgnoringCase(text, kOn);
}

std::string_view OnOffWord(bool on) {
    return on ? kOn : kOff;
}

std::string SettingsSection::text(std::string_view key, std::string_view fallback) const {
    return find(key).value_or(std::string(fallback));
}

std::string SettingsSection::text(std::string_view key, std::string_view fallback,
                                  std::size_t longest) const {
    return text(key, fallback).substr(0, longest);
}

int SettingsSection::number(std::string_view key, int fallback) const {
    const std::optional<std::string> value = find(key);
    return value && BeginsWithNumber(*value) ? ParseInt(*value) : fallback;
}

bool SettingsSection::onOff(std::string_view key, bool fallback) const {
    return IsOnWord(text(key, OnOffWord(fallback)));
}

void SettingsSection::write(std::string_view key, std::string_view text) const {
    store_->write(name_, key, text);
}

void SettingsSection::write(std::string_view key, int number) const {
    write(key, std::to_string(number));
}

void SettingsSection::writeOnOff(std::string_view key, bool on) const {
    write(key, OnOffWord(on));
}

void SettingsSection::writeUnlessDefault(std::string_view key, std::string_view text,
                                         std::string_view standard) const {
    EqualsIgnoringCase(text, standard) ? remove(key) : write(key, text);
}

void SettingsSection::writeUnlessDefault(std::string_view key, int number, int standard) const {
    number == standard ? remove(key) : write(key, number);
}

void SettingsSection::writeOnOffUnlessDefault(std::string_view key, bool on, bool standard) const {
    on == standard ? remove(key) : writeOnOff(key, on);
}

}  // namespace vantro
