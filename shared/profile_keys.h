// The keys of a session profile and of the program-wide section: each is declared once, with its member,
// its form and its limits, and the reader, the writer and the options pages all go through it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "shared/profile.h"
#include "shared/profile_store.h"
#include "shared/system_settings.h"

namespace vantro {

enum class SettingKind {
    Switch,  // "On" or "Off"
    Number,  // decimal, kept within its range
    Choice,  // one of the listed numbers, such as the id of a radio button; any other is the default
    Text,    // at most `longest` characters
};

enum class WriteRule {
    UnlessDefault,  // deleted while it holds the default
    Always,
    Never,
};

using ProfileMember = std::variant<
    bool Profile::*, int Profile::*, std::string Profile::*, CursorType Profile::*,
    DisconnectAction Profile::*, XferStartAction Profile::*, XferHostType Profile::*, PasteMode Profile::*,
    PasteSeparator Profile::*, SwitchingType Profile::*, PassthruMode Profile::*, PrintDestination Profile::*,
    XferMedium Profile::*, SaveMode Profile::*, PageLocation Profile::*, VtStatusLine Profile::*,
    VtCaptureMode Profile::*, ColumnSeparators Profile::*, CutMode Profile::*, VtTerminalType Profile::*>;

struct ProfileSetting {
    const char* key;
    SettingKind kind;
    ProfileMember member;
    int minimum = 0;  // of a number
    int maximum = 0;  // of a number; the longest text
    std::span<const int> choices = {};
    WriteRule rule = WriteRule::UnlessDefault;
    // Read for these types only; the others keep the default of their type.
    SessionType readFor = kAllSessionTypes;
    // Where outside programs find a copy in the session's block: 0 for nowhere. Numbers take 32 bits
    // unless said otherwise; texts take their longest length and a terminator.
    int published = 0;
    int publishedWidth = 4;

    constexpr ProfileSetting only(SessionType types) const {
        ProfileSetting copy = *this;
        copy.readFor = types;
        return copy;
    }
    constexpr ProfileSetting at(int offset, int width = 4) const {
        ProfileSetting copy = *this;
        copy.published = offset;
        copy.publishedWidth = width;
        return copy;
    }

    int number(const Profile& profile) const;
    void setNumber(Profile& profile, int value) const;  // within the range or among the choices
    const std::string& text(const Profile& profile) const;
    void setText(Profile& profile, std::string_view value) const;  // cut to the longest
};

// The plain keys, in reading order. The keys with forms of their own (type, encryption, colour lists,
// translation, password, tab stops, toolbar and mouse actions) are read and written beside them.
std::span<const ProfileSetting> ProfileSettingTable();
const ProfileSetting* FindProfileSetting(std::string_view key);

// The text form of function codes: the action texts of the key-function table, unless others are put in.
// Without any, the toolbar and the mouse actions keep their built-in layout and their keys in the file are
// left alone.
struct FunctionTexts {
    std::string (*format)(FunctionCode code) = nullptr;
    // Nothing for a text that names no function.
    std::optional<FunctionCode> (*parse)(std::string_view text) = nullptr;

    explicit operator bool() const { return format && parse; }
};
void ProvideFunctionTexts(FunctionTexts texts);
const FunctionTexts& ProvidedFunctionTexts();

struct ProfileReadContext {
    int sessionNumber = 0;
    // The type that a start request named; it wins over the stored one.
    std::optional<SessionType> requestedType;
};

// Everything of a profile that the section holds, on top of the defaults of its type. The private
// translate table itself is left to the caller, which holds the national tables.
Profile ReadProfileKeys(const SettingsSection& section, const ProfileReadContext& context);

// The written keys of the profile; those that hold their default are deleted.
void WriteProfileKeys(const Profile& profile, const SettingsSection& section, int sessionNumber);

// The program-wide keys of "System.Settings" and the program's own section. A screen wider than 1,000
// pixels wants large toolbar buttons.
void ReadProgramWideKeys(SystemSettings& settings, SettingsStore& store, int screenWidth);
void WriteProgramWideKeys(const SystemSettings& settings, SettingsStore& store, std::string_view programPath);

}  // namespace vantro
