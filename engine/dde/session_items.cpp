#include "engine/dde/session_items.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/cursor.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "engine/screen/status_line.h"
#include "engine/translation.h"
#include "shared/enums.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr char kDefaultEscape = '@';
constexpr std::size_t kMaxStatusReply = 159;

std::optional<std::string> searchText;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The number at the start of the text, which then moves past it; nothing without digits.
std::optional<int> TakeNumber(std::string_view& text) {
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    const int value = ParseInt(text.substr(0, std::min<std::size_t>(digits, 10)));
    text.remove_prefix(digits);
    return value;
}

bool IsFieldAttribute(const Session& session, int position, bool* protectedField = nullptr) {
    FieldFlags flags = FieldFlags::None;
    const bool attribute = IsAttributePosition(session, position, &flags);
    if (protectedField) *protectedField = HasAny(flags, FieldFlags::Protected);
    return attribute;
}

// The positions of the field behind the attribute, up to the next attribute.
int FieldLengthAfter(const Session& session, int attribute) {
    const int size = session.screenSize();
    int length = 0;
    while (length < size - 1 && !IsFieldAttribute(session, (attribute + 1 + length) % size)) ++length;
    return length;
}

ScreenRange FieldBehind(const Session& session, int attribute) {
    const int start = (attribute + 1) % session.screenSize();
    return {start, std::min(FieldLengthAfter(session, attribute), session.screenSize() - start)};
}

// The attribute of the field that holds the position, stepping backwards round the screen.
std::optional<int> AttributeOfFieldAt(const Session& session, int position) {
    const int size = session.screenSize();
    for (int step = 0; step < size; ++step) {
        const int at = WrapPosition(session, position - step);
        if (IsFieldAttribute(session, at)) return at;
    }
    return std::nullopt;
}

bool HasFields(const Session& session) {
    return !session.isVt() && session.screenSize() > 0;
}

int ScreenSize(const Session& session) {
    return session.rows() * session.columns();
}

Byte ScreenCharacter(Session& session, int position) {
    const int buffer = ScreenPosToBufferPos(session, position);
    const std::span<const Byte> characters = session.planes().characters;
    if (buffer < 0 || buffer >= static_cast<int>(characters.size())) return ' ';
    const Byte code = characters[buffer];
    if (code == 0) return ' ';
    const Byte character = session.isVt() ? code : EbcdicToAscii(session, code);
    return character == 0 ? ' ' : character;
}

std::optional<std::string> Decimal(int value) {
    return Format("%i", value);
}

std::optional<std::string> ColumnsReply(Session& session) {
    return Decimal(session.columns());
}

std::optional<std::string> RowsReply(Session& session) {
    return Decimal(session.rows());
}

std::optional<std::string> ProfileNameReply(Session& session) {
    return session.profile.name.substr(0, 32);
}

std::optional<std::string> CursorReply(Session& session) {
    return Decimal(BufferPosToScreenPos(session, session.screen().cursor) + 1);
}

std::optional<std::string> EmulatorReply(Session& session) {
    return Decimal(session.block().header.window);
}

std::optional<std::string> FileTransferReply(Session& session) {
    return Format("%s %s", FieldText(session.block().identity.shortName).c_str(),
                  session.isTransferring() ? "1" : "0");
}

std::optional<std::string> KeyboardReply(Session& session) {
    return GetKeyboardLockCode(session) != KeyboardLock::Free ? "Locked" : "Clear";
}

std::optional<std::string> ModelReply(Session& session) {
    static constexpr std::array<std::string_view, 8> kVtNames{"vt52",  "vt100", "vt101", "vt102",
                                                              "vt220", "vt320", "vt420", "ansi"};
    if (!session.isVt()) return Decimal(session.screen().model);
    const auto type = static_cast<std::size_t>(session.block().vt.terminalType);
    return type < kVtNames.size() ? std::string(kVtNames[type]) : std::string();
}

std::optional<std::string> StatusReply(Session& session) {
    return FormatStatusLine(session, false).substr(0, kMaxStatusReply);
}

std::optional<std::string> PowerReply(Session&) {
    return "On";
}

std::optional<std::string> ScreenReply(Session& session) {
    return DdeScreenText(session, {0, ScreenSize(session)});
}

std::optional<std::string> SearchReply(Session& session) {
    if (!searchText) return "0";
    const std::string screen = DdeScreenText(session, {0, ScreenSize(session)});
    const std::string wanted = ToUpper(*searchText);
    if (wanted.size() > screen.size()) return "0";
    const std::size_t found = ToUpper(screen).find(wanted);
    return found == std::string::npos ? "0" : Format("%zu", found + 1);
}

bool PokeCursor(Session& session, std::string_view text) {
    if (session.isVt() || text.empty()) return true;
    std::optional<int> position;
    if (IsDigit(text.front())) {
        position = ParseInt(text) - 1;
    } else if (const auto field = DdeParseFieldSpec(session, "F" + std::string(text.substr(1)))) {
        position = field->position;
    }
    if (position && *position >= 0 && *position < session.screenSize()) {
        session.screen().previousCursor = session.screen().cursor;
        MoveCursor(session, CursorMove::Place, 0, *position);
    }
    return true;
}

bool PokeEscape(Session& session, std::string_view text) {
    if (!text.empty() && text.front() != 0) session.block().api.escapeCharacter = text.front();
    return true;
}

bool PokeKeystrokes(Session& session, std::string_view text) {
    const char escape = session.block().api.escapeCharacter;
    SendKeystrokes(session, text, false, escape ? escape : kDefaultEscape);
    return true;
}

bool PokeSearch(Session&, std::string_view text) {
    searchText = std::string(text);
    return true;
}

// Stores the text as typed input from the position; what falls on an attribute or a protected position is
// lost, not moved.
void WriteInput(Session& session, int position, std::string_view text) {
    const int size = session.screenSize();
    bool protectedField = HasAny(GetFieldFlagsAt(session, position), FieldFlags::Protected);
    bool written = false;
    for (const char character : text) {
        bool startsProtected = false;
        if (IsFieldAttribute(session, position, &startsProtected)) {
            protectedField = startsProtected;
        } else if (!protectedField) {
            MarkChanged(session, position);
            PutInputChar(session, AsciiToEbcdic(session, static_cast<Byte>(character)), position);
            written = true;
        }
        position = (position + 1) % size;
    }
    if (written) NotifySessionChange(session, ChangeBits::Ps);
    InvalidateSession(session);
}

bool PokeScreen(Session& session, std::string_view text) {
    if (session.isVt()) return true;
    const auto count = std::min<std::size_t>(text.size(), std::max(session.screenSize(), 0));
    WriteInput(session, 0, text.substr(0, count));
    return true;
}

struct DdeItem {
    std::string_view name;
    // The change that the item's advise loop follows.
    ChangeBits advise;
    std::optional<std::string> (*request)(Session&);
    bool (*poke)(Session&, std::string_view);
};

// In the order in which requests compare them; the address forms come after all of these.
constexpr DdeItem kItems[] = {
    {"Columns", ChangeBits::None, ColumnsReply, nullptr},
    {"Profile Name", ChangeBits::None, ProfileNameReply, nullptr},
    {"Cursor", ChangeBits::Cursor, CursorReply, PokeCursor},
    {"Emulator", ChangeBits::None, EmulatorReply, nullptr},
    {"File Transfer", ChangeBits::FileTransfer, FileTransferReply, nullptr},
    {"Keyboard", ChangeBits::None, KeyboardReply, nullptr},
    {"Keystroke", ChangeBits::Keystroke, nullptr, PokeKeystrokes},
    {"Model", ChangeBits::Model, ModelReply, nullptr},
    {"Oia", ChangeBits::Oia, StatusReply, nullptr},
    {"Power", ChangeBits::Power, PowerReply, nullptr},
    {"Rows", ChangeBits::None, RowsReply, nullptr},
    {"Search", ChangeBits::None, SearchReply, PokeSearch},
    {"PS", ChangeBits::Ps, ScreenReply, PokeScreen},
    {"Alarm", ChangeBits::Alarm, nullptr, nullptr},
    {"EscChar", ChangeBits::None, nullptr, PokeEscape},
};

const DdeItem* FindItem(std::string_view name) {
    for (const DdeItem& item : kItems) {
        if (EqualsIgnoringCase(item.name, name)) return &item;
    }
    return nullptr;
}

std::optional<ScreenRange> ParseAddressForm(const Session& session, std::string_view text) {
    if (text.empty()) return std::nullopt;
    switch (Upper(text.front())) {
        case 'P': return DdeParsePositionSpec(session, text);
        case 'R': return DdeParseRowSpec(session, text);
        case 'F': return DdeParseFieldSpec(session, text);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<ScreenRange> DdeParsePositionSpec(const Session& session, std::string_view text) {
    if (text.empty() || Upper(text.front()) != 'P') return std::nullopt;
    text.remove_prefix(1);
    const std::optional<int> number = TakeNumber(text);
    const int size = ScreenSize(session);
    if (!number || *number < 1 || *number > size) return std::nullopt;
    const int position = *number - 1;
    if (text.empty()) {
        if (!HasFields(session)) return std::nullopt;
        int length = 0;
        while (position + length < size && !IsFieldAttribute(session, position + length)) ++length;
        return ScreenRange{position, length};
    }
    const char form = Upper(text.front());
    text.remove_prefix(1);
    if (form == 'F' && text.empty()) {
        if (!HasFields(session)) return std::nullopt;
        const std::optional<int> attribute = AttributeOfFieldAt(session, position);
        if (!attribute) return std::nullopt;
        return FieldBehind(session, *attribute);
    }
    if (form == 'L') {
        const std::optional<int> length = TakeNumber(text);
        if (!length || *length < 1 || !text.empty()) return std::nullopt;
        return ScreenRange{position, std::min(*length, size - position)};
    }
    return std::nullopt;
}

std::optional<ScreenRange> DdeParseRowSpec(const Session& session, std::string_view text) {
    if (text.empty() || Upper(text.front()) != 'R') return std::nullopt;
    text.remove_prefix(1);
    const std::optional<int> row = TakeNumber(text);
    if (!row || *row < 1 || *row > session.rows() || !text.empty()) return std::nullopt;
    return ScreenRange{(*row - 1) * session.columns(), session.columns()};
}

std::optional<ScreenRange> DdeParseFieldSpec(const Session& session, std::string_view text) {
    if (text.empty() || Upper(text.front()) != 'F' || !HasFields(session)) return std::nullopt;
    text.remove_prefix(1);
    const std::optional<int> number = TakeNumber(text);
    if (!number || *number < 1) return std::nullopt;
    std::optional<bool> wantProtected;
    if (!text.empty()) {
        const char kind = Upper(text.front());
        if (text.size() != 1 || (kind != 'U' && kind != 'P')) return std::nullopt;
        wantProtected = kind == 'P';
    }
    int counted = 0;
    if (session.is5250()) {
        // A 5250 screen's fields are the entries of its format table; bypass fields are the protected ones.
        const FieldList& list = session.fields();
        for (int index = 0; index < std::clamp(list.count, 0, kMaxFields); ++index) {
            const FieldEntry& entry = list.entries[static_cast<std::size_t>(index)];
            const bool protectedField = (entry.formatWord & ffw::kBypass) != 0;
            if (wantProtected && *wantProtected != protectedField) continue;
            if (++counted == *number) return ScreenRange{entry.first, entry.length};
        }
        return std::nullopt;
    }
    for (int position = 0; position < session.screenSize(); ++position) {
        bool protectedField = false;
        if (!IsFieldAttribute(session, position, &protectedField)) continue;
        if (wantProtected && *wantProtected != protectedField) continue;
        if (++counted == *number) return FieldBehind(session, position);
    }
    return std::nullopt;
}

std::optional<std::string> DdeSessionRequest(Session& session, std::string_view item) {
    if (const DdeItem* row = FindItem(item)) return row->request ? row->request(session) : std::nullopt;
    if (const auto range = ParseAddressForm(session, item)) return DdeScreenText(session, *range);
    return std::nullopt;
}

bool DdeSessionPoke(Session& session, std::string_view item, std::string_view text) {
    if (const DdeItem* row = FindItem(item)) return row->poke && row->poke(session, text);
    if (item.empty()) return false;
    const char form = Upper(item.front());
    if (form != 'P' && form != 'R' && form != 'F') return false;
    if (session.isVt()) return true;
    const std::optional<ScreenRange> range = ParseAddressForm(session, item);
    if (!range) return false;
    // The length of the form limits only a row; the others write the whole text up to the screen's end.
    const int room = form == 'R' ? session.columns() : session.screenSize() - range->position;
    WriteInput(session, range->position,
               text.substr(0, std::min<std::size_t>(text.size(), std::max(room, 0))));
    return true;
}

std::optional<ChangeBits> DdeAdviseBits(std::string_view item) {
    const DdeItem* row = FindItem(item);
    if (!row || row->advise == ChangeBits::None) return std::nullopt;
    return row->advise;
}

std::optional<std::string_view> DdeAdviseItemName(ChangeBits bit) {
    for (const DdeItem& item : kItems) {
        if (item.advise == bit && bit != ChangeBits::None) return item.name;
    }
    return std::nullopt;
}

void SetDdeSearchText(std::optional<std::string> text) {
    searchText = std::move(text);
}

std::string DdeScreenText(Session& session, ScreenRange range) {
    std::string text;
    const int end = std::min(range.position + range.length, ScreenSize(session));
    for (int position = std::max(range.position, 0); position < end; ++position)
        text += static_cast<char>(ScreenCharacter(session, position));
    return text;
}

}  // namespace vantro
