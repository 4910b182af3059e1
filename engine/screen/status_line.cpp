#include "engine/screen/status_line.h"

#include <array>
#include <string_view>

#include "shared/system_settings.h"
#include "shared/text.h"

namespace vantro {
namespace {

using namespace std::string_view_literals;

struct IndicatorDefinition {
    StatusPlace place;
    std::string_view plain;
    std::string_view statusFont;  // empty: the same as the plain text
};

constexpr int kLockColumn = 8;
constexpr int kLockWidth = 9;

// By indicator number; the lock codes are the numbers of their indicators.
constexpr std::array<IndicatorDefinition, 23> kIndicators = {{
    {{kLockColumn, kLockWidth}, "        "sv, {}},
    {{kLockColumn, kLockWidth}, "X SYSTEM"sv, "\x83 SYSTEM"sv},
    {{kLockColumn, kLockWidth}, "X Num   "sv, "\x83 Num   "sv},
    {{kLockColumn, kLockWidth}, "X PROG"sv, "\x83 PROG"sv},  // followed by the data-stream error
    {{kLockColumn, kLockWidth}, "  PROG505"sv, {}},
    {{kLockColumn, kLockWidth}, "X CLOCK"sv, "\x83 \x84\x85"sv},
    {{kLockColumn, kLockWidth}, "X <-\xA6->"sv, "\x83 <-\x87->"sv},
    {{18, 1}, {}, {}},   // the short-name letter
    {{20, 8}, {}, {}},   // the session name
    {{30, 20}, {}, {}},  // the host address
    {{51, 1}, "^"sv, {}},
    {{53, 3}, "Alt"sv, {}},
    {{57, 8}, {}, {}},  // the LU name
    {{66, 3}, "DOC"sv, {}},
    {{69, 1}, "\xBB"sv, "\x88"sv},
    {{74, 6}, {}, {}},  // the cursor position
    {{71, 1}, "#"sv, {}},
    {{72, 1}, "\xA7"sv, {}},
    {{kLockColumn, kLockWidth}, "Wait"sv, {}},
    {{72, 1}, {}, {}},  // the VT page
    {{57, 8}, "SCRLBACK"sv, {}},
    {{53, 3}, "MW"sv, {}},
    {{53, 3}, "APL"sv, {}},
}};

constexpr int kProgramCheck = ToInt(KeyboardLock::ProgramCheck);
constexpr int kLastLockIndicator = ToInt(KeyboardLock::OperatorError);

const IndicatorDefinition& Definition(int indicator) {
    return kIndicators[static_cast<std::size_t>(indicator) < kIndicators.size() ? indicator : 0];
}

std::string_view TableText(int indicator, bool statusFont) {
    const IndicatorDefinition& definition = Definition(indicator);
    return statusFont && !definition.statusFont.empty() ? definition.statusFont : definition.plain;
}

std::string ProgramCheckText(const Session& session, bool statusFont) {
    const int error = ToInt(session.screen().error);
    return std::string(TableText(kProgramCheck, statusFont)) + (error ? Format("%i", error) : std::string());
}

std::string IndicatorText(const Session& session, int value, int indicator, bool statusFont) {
    const bool isLock = indicator >= 0 && indicator <= kLastLockIndicator;
    if (isLock && session.screen().error != DataStreamError::None)
        return ProgramCheckText(session, statusFont);
    if (indicator == kProgramCheck) {
        const int lock = ToInt(session.screen().keyboardLock);
        // Without an error there is nothing to check: show what actually holds the keyboard.
        if (lock == kProgramCheck) return ProgramCheckText(session, statusFont);
        return IndicatorText(session, 1, lock, statusFont);
    }
    const SessionControlBlock& block = session.block();
    switch (indicator) {
        case 7: return session.shortName() ? std::string(1, session.shortName()) : std::string();
        case 8: return session.profile.sessionName;
        case 9: return FieldText(block.identity.hostAddress);
        case 12: return TrimTrailingBlanks(FieldText(block.identity.deviceName));
        case 15:
            if (value < 0 || session.columns() <= 0) return {};
            if (!session.inBlockMode() || session.isVt())
                return Format("%i/%i", block.vt.cursorRow + 1, block.vt.cursorColumn + 1);
            return Format("%i/%i", value / session.columns() + 1, value % session.columns() + 1);
        case 19: return Format("%i", value + 1);
        default: return value ? std::string(TableText(indicator, statusFont)) : std::string();
    }
}

void Place(std::string& row, int indicator, const std::string& text) {
    const StatusPlace place = Definition(indicator).place;
    row.replace(place.column, place.width, PadWithBlanks(text, place.width));
}

}  // namespace

StatusPlace StatusIndicatorPlace(int indicator) {
    return Definition(indicator).place;
}

std::string FormatStatusIndicator(const Session& session, int value, int indicator, bool statusFontAllowed) {
    const bool statusFont = statusFontAllowed && HasStatusFont(session);
    return PadWithBlanks(IndicatorText(session, value, indicator, statusFont),
                         Definition(indicator).place.width);
}

std::string FormatStatusLine(const Session& session, bool statusFontAllowed) {
    std::string row(kStatusRowLength, ' ');
    const auto putAt = [&](int indicator, int value) {
        Place(row, indicator, FormatStatusIndicator(session, value, indicator, statusFontAllowed));
    };
    const auto put = [&](StatusIndicator indicator, int value) { putAt(ToInt(indicator), value); };
    using enum StatusIndicator;
    const ScbScreenState& screen = session.screen();
    const bool blockType = session.is3270() || session.is5250();
    if (blockType) {
        if (statusFontAllowed && HasStatusFont(session))
            row.replace(0, 3, {status_glyph::kLogoLeft, status_glyph::kLogoMiddle, status_glyph::kLogoRight});
        else
            row.replace(0, 3, "4-\xA9");
        if (!session.isConnected()) row[1] = ' ';
    }
    if (Settings().displayHostAddress) put(HostAddress, 1);
    put(Insert, screen.insertMode);
    put(ShortName, 1);
    put(SessionName, 1);
    if (session.isVt()) {
        put(VtPage, session.block().vt.cursorPage);
        put(Scrollback, session.block().vt.scrollbackShown);
    }
    if (blockType) {
        put(LuName, 1);
        const int lock = ToInt(screen.keyboardLock);
        putAt(lock, lock != 0);
        put(NumericField, screen.inNumericField);
        put(SelectorPenField, screen.inSelectorPenField);
        if (session.is3270()) {
            put(Ala, session.block().ala.fontActive);
            put(Apl, screen.aplKeyboard);
        } else {
            put(MessageWaiting, screen.messageWaiting);
        }
        if (session.profile.entryAssist) {
            put(EntryAssist, 1);
            if (session.profile.wordWrap) put(WordWrap, 1);
        }
    }
    if (session.profile.displayRowColumn) put(CursorPosition, session.isVt() ? 0 : screen.cursor);
    row.resize(std::min<std::size_t>(row.size(), std::max(0, session.columns())));
    return row;
}

IndicatorState CurrentIndicatorState(const Session& session, StatusIndicator indicator) {
    const ScbScreenState& screen = session.screen();
    const SessionControlBlock& block = session.block();
    const int number = ToInt(indicator);
    switch (indicator) {
        case StatusIndicator::KeyboardLock:
            return {ToInt(screen.keyboardLock), screen.keyboardLock != KeyboardLock::Free};
        case StatusIndicator::HostAddress: return {number, Settings().displayHostAddress};
        case StatusIndicator::Insert: return {number, screen.insertMode};
        case StatusIndicator::Ala: return {number, block.ala.fontActive};
        case StatusIndicator::EntryAssist: return {number, session.profile.entryAssist};
        case StatusIndicator::WordWrap:
            return {number, session.profile.entryAssist && session.profile.wordWrap};
        case StatusIndicator::CursorPosition: return {number, session.isVt() ? 0 : screen.cursor};
        case StatusIndicator::NumericField: return {number, screen.inNumericField};
        case StatusIndicator::SelectorPenField: return {number, screen.inSelectorPenField};
        case StatusIndicator::VtPage: return {number, block.vt.cursorPage};
        case StatusIndicator::Scrollback: return {number, block.vt.scrollbackShown};
        case StatusIndicator::MessageWaiting: return {number, screen.messageWaiting};
        case StatusIndicator::Apl: return {number, screen.aplKeyboard};
        default: return {number, 1};
    }
}

namespace {
struct StatusFontState {
    bool has = false;
};
}  // namespace

bool HasStatusFont(const Session& session) {
    return session.state<StatusFontState>().has;
}

void SetHasStatusFont(Session& session, bool has) {
    session.state<StatusFontState>().has = has;
}

}  // namespace vantro
