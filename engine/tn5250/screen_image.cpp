#include "engine/tn5250/screen_image.h"

#include <algorithm>
#include <array>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/presentation_space.h"
#include "engine/tn5250/interpreter.h"
#include "engine/tn5250/replies.h"
#include "engine/tn5250/state.h"

namespace vantro {
namespace {

constexpr Byte kRunMark = 0x01;
constexpr int kLongestRun = 254;
constexpr Byte kEscape = 0x04;
constexpr Byte kRestoreScreen = 0x12;
constexpr Byte kRowEnd = 0xFF;
constexpr Byte kAttributePrefix = 0x10;
constexpr std::size_t kHeaderBytes = 8;
constexpr int kCountedEntries = 255;
// Behind an image whose format table has more entries than its count byte can say: this byte, a word
// with the number of further entries, and those entries. A host puts nothing but a command behind an
// image, and a command begins with ESC, so older images never have it.
constexpr Byte kMoreEntries = 0x01;
constexpr unsigned kUnsetInsertCursor = 0xFFFF;

namespace opcode {
constexpr Byte kReadScreenExtended = 2, kQuery = 3, kSaveScreen = 4, kReadScreen = 8;
}  // namespace opcode

constexpr std::array<Byte, 61> kQueryReply = {
    0x00, 0x00, 0x88, 0x00, 0x3A, 0xD9, 0x70, 0x80, 0x06, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xF3, 0xF1,
    0xF7, 0xF9, 0xF0, 0xF0, 0xF2, 0x02, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x7F, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::size_t kDeviceOffset = 30;
constexpr std::array<Byte, 7> kModel5Device = {0xF3, 0xF4, 0xF7, 0xF7, 0x40, 0xC6, 0xC3};
constexpr std::size_t kModelByteOffset = 50;
constexpr Byte kModel5Byte = 0x31;

constexpr std::array<KeyboardLock, 8> kLockCodes = {KeyboardLock::Free,          KeyboardLock::System,
                                                    KeyboardLock::Numeric,       KeyboardLock::ProgramCheck,
                                                    KeyboardLock::Program505,    KeyboardLock::WaitingForHost,
                                                    KeyboardLock::OperatorError, KeyboardLock::Wait};

void AppendLittle(Bytes& out, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<Byte>(value >> (8 * index)));
}

std::optional<std::uint32_t> ReadLittle(ByteReader& reader, int bytes) {
    const std::optional<ByteView> read = reader.readBytes(static_cast<std::size_t>(bytes));
    if (!read) return std::nullopt;
    std::uint32_t value = 0;
    for (int index = bytes - 1; index >= 0; --index) value = value << 8 | (*read)[index];
    return value;
}

void AppendEntry(Bytes& out, const FieldEntry& entry) {
    AppendLittle(out, static_cast<std::uint32_t>(entry.first), 4);
    AppendLittle(out, static_cast<std::uint32_t>(entry.length), 4);
    AppendLittle(out, entry.formatWord, 2);
    AppendLittle(out, entry.controlWord, 2);
    Append(out, {entry.extendedAttribute, entry.characterSet, 0, 0});
}

std::optional<FieldEntry> ReadEntry(ByteReader& reader) {
    const std::optional<std::uint32_t> first = ReadLittle(reader, 4);
    const std::optional<std::uint32_t> length = ReadLittle(reader, 4);
    const std::optional<std::uint32_t> format = ReadLittle(reader, 2);
    const std::optional<std::uint32_t> control = ReadLittle(reader, 2);
    const std::optional<ByteView> rest = reader.readBytes(4);
    if (!first || !length || !format || !control || !rest) return std::nullopt;
    return FieldEntry{.first = static_cast<std::int32_t>(*first),
                      .length = static_cast<std::int32_t>(*length),
                      .formatWord = static_cast<std::uint16_t>(*format),
                      .controlWord = static_cast<std::uint16_t>(*control),
                      .extendedAttribute = (*rest)[0],
                      .characterSet = (*rest)[1]};
}

// Entries in ascending order, each inside the screen and behind the one before it.
bool EntriesFit(const std::vector<FieldEntry>& entries, int size) {
    int end = 0;
    for (const FieldEntry& entry : entries) {
        if (entry.first < end || entry.length < 1 || entry.first >= size || entry.length > size - entry.first)
            return false;
        if (entry.extendedAttribute < 0x20 || entry.extendedAttribute > 0x3F) return false;
        end = entry.first + entry.length;
    }
    return true;
}

struct ScreenImage {
    int rows = 0;
    int columns = 0;
    std::array<Bytes, 4> planes;
    bool hasState = false;
    std::vector<FieldEntry> entries;
    std::optional<int> cursor;
    std::optional<int> insertCursor;
    std::optional<KeyboardLock> keyboardLock;
    std::optional<bool> insertMode;
    std::optional<Byte> aid;
    std::optional<Byte> pendingRead;
    std::optional<Tn5250State> state;
    std::optional<ByteView> header;
};

std::array<std::span<Byte>, 4> PlanesInImageOrder(const Session& session) {
    const ScreenPlanes& planes = session.planes();
    return {planes.characters, planes.fieldAttributes, planes.extendedAttributes, planes.characterSets};
}

// The size that the session takes for the image, as Restore Screen switches it.
bool SizeFits(const Session& session, int rows, int columns) {
    const ScbScreenState& screen = session.screen();
    const bool fits = rows * columns <= static_cast<int>(session.planes().characters.size());
    if (rows == kDefaultRows) return columns == kDefaultColumns;
    return fits && rows == screen.alternateRows && columns == screen.alternateColumns;
}

// The state fields behind the planes, as far as the image gives them. False when they are bad.
bool ReadState(ByteReader& reader, int size, ScreenImage& image) {
    const std::optional<Byte> counted = reader.readByte();
    if (!counted) return true;
    image.hasState = true;
    for (int index = 0; index < *counted; ++index) {
        const std::optional<FieldEntry> entry = ReadEntry(reader);
        if (!entry) return false;
        image.entries.push_back(*entry);
    }
    const auto position = [&](std::optional<std::uint16_t> word, bool unsetAllowed) -> std::optional<int> {
        if (!word) return std::nullopt;
        if (unsetAllowed && *word == kUnsetInsertCursor) return -1;
        return *word;
    };
    image.cursor = position(reader.readWord(), false);
    if (image.cursor && *image.cursor >= size) return false;
    image.insertCursor = position(reader.readWord(), true);
    if (image.insertCursor && *image.insertCursor >= size) return false;
    if (const std::optional<std::uint16_t> lock = reader.readWord()) {
        const auto known = std::ranges::find(kLockCodes, static_cast<KeyboardLock>(*lock));
        if (known == kLockCodes.end()) return false;
        image.keyboardLock = *known;
    }
    if (const std::optional<std::uint16_t> insert = reader.readWord()) image.insertMode = *insert != 0;
    image.aid = reader.readByte();
    image.pendingRead = reader.readByte();
    if (const std::optional<std::uint32_t> state = ReadLittle(reader, 4))
        image.state = static_cast<Tn5250State>(*state);
    image.header = reader.readBytes(kHeaderBytes);
    if (image.header && reader.peek() == kMoreEntries && *counted == kCountedEntries) {
        reader.skip(1);
        const std::optional<std::uint16_t> more = reader.readWord();
        if (!more || image.entries.size() + *more > kMaxFields) return false;
        for (int index = 0; index < *more; ++index) {
            const std::optional<FieldEntry> entry = ReadEntry(reader);
            if (!entry) return false;
            image.entries.push_back(*entry);
        }
    }
    return EntriesFit(image.entries, size);
}

void ApplyImage(Session& session, const ScreenImage& image) {
    if (image.rows != session.rows() || image.columns != session.columns()) {
        SwitchScreenSize(session, image.rows == kDefaultRows);
    }
    const std::array<std::span<Byte>, 4> planes = PlanesInImageOrder(session);
    for (std::size_t index = 0; index < planes.size(); ++index) {
        std::ranges::copy(image.planes[index], planes[index].begin());
    }
    std::ranges::fill(session.planes().outlines, 0);
    if (!image.hasState) return;

    FieldList& list = session.fields();
    list.entries.fill({});
    std::ranges::copy(image.entries, list.entries.begin());
    list.count = static_cast<int>(image.entries.size());
    ScbScreenState& screen = session.screen();
    Tn5250Context& context = State5250(session);
    if (image.cursor) screen.cursor = *image.cursor;
    if (image.insertCursor) screen.insertCursor = *image.insertCursor;
    if (image.keyboardLock) screen.keyboardLock = *image.keyboardLock;
    if (image.insertMode) screen.insertMode = *image.insertMode;
    if (image.aid) screen.aid = *image.aid;
    if (image.pendingRead) context.pendingRead = *image.pendingRead;
    if (image.state) context.state = *image.state;
    if (image.header) Store5250Header(session, image.header->first(7));
    SetStatusIndicator(session, StatusIndicator::Insert);
    SetStatusIndicator(session, StatusIndicator::KeyboardLock);
}

}  // namespace

void Encode5250Plane(ByteView plane, Bytes& out) {
    const std::size_t start = out.size();
    AppendWord(out, 0);
    const auto closeRun = [&](Byte value, int count) {
        if (count >= 2 || value == kRunMark) {
            Append(out, {kRunMark, static_cast<Byte>(count), value});
        } else {
            out.push_back(value);
        }
    };
    std::size_t index = 0;
    while (index < plane.size()) {
        const Byte value = plane[index];
        int count = 1;
        while (index + count < plane.size() && plane[index + count] == value && count < kLongestRun) ++count;
        closeRun(value, count);
        index += static_cast<std::size_t>(count);
    }
    StoreWord(out, start, static_cast<unsigned>(out.size() - start));
}

std::optional<std::size_t> Decode5250Plane(ByteView coded, std::span<Byte> plane) {
    ByteReader reader(coded);
    const std::optional<std::uint16_t> length = reader.readWord();
    if (!length || *length < 2 || *length > coded.size()) return std::nullopt;
    std::ranges::fill(plane, 0);
    ByteReader items(coded.subspan(2, *length - 2));
    std::size_t filled = 0;
    while (filled < plane.size() && !items.atEnd()) {
        const Byte byte = *items.readByte();
        if (byte != kRunMark) {
            plane[filled++] = byte;
            continue;
        }
        const std::optional<ByteView> run = items.readBytes(2);
        if (!run) return std::nullopt;
        const std::size_t count = std::min<std::size_t>((*run)[0], plane.size() - filled);
        std::fill_n(plane.begin() + static_cast<std::ptrdiff_t>(filled), count, (*run)[1]);
        filled += count;
    }
    return *length;
}

void Send5250ReadScreen(Session& session) {
    Send5250Record(session, session.planes().characters.first(session.screenSize()), 0, opcode::kReadScreen);
}

void Send5250ReadScreenExtended(Session& session) {
    const ScreenPlanes& planes = session.planes();
    const int columns = session.columns();
    Bytes data;
    for (int row = 0; row < session.rows(); ++row) {
        const int start = row * columns;
        int end = start + columns;
        while (end > start && planes.characters[end - 1] == 0 && planes.extendedAttributes[end - 1] == 0 &&
               planes.characterSets[end - 1] == 0) {
            --end;
        }
        for (int position = start; position < end; ++position) {
            if (const Byte extended = planes.extendedAttributes[position])
                Append(data, {kAttributePrefix, 0x01, extended});
            if (const Byte colour = planes.characterSets[position])
                Append(data, {kAttributePrefix, 0x03, colour});
            data.push_back(planes.characters[position]);
        }
        data.push_back(kRowEnd);
    }
    Send5250Record(session, data, 0, opcode::kReadScreenExtended);
}

void Send5250SaveScreen(Session& session) {
    const ScbScreenState& screen = session.screen();
    const Tn5250Context& context = State5250(session);
    Bytes data = {kEscape, kRestoreScreen, static_cast<Byte>(session.rows()),
                  static_cast<Byte>(session.columns())};
    for (const std::span<Byte> plane : PlanesInImageOrder(session)) {
        Encode5250Plane(plane.first(session.screenSize()), data);
    }
    const FieldList& list = session.fields();
    const int count = std::clamp(list.count, 0, kMaxFields);
    const int counted = std::min(count, kCountedEntries);
    data.push_back(static_cast<Byte>(counted));
    for (int index = 0; index < counted; ++index) AppendEntry(data, list.entries[index]);
    AppendWord(data, static_cast<unsigned>(screen.cursor));
    AppendWord(data,
               screen.insertCursor < 0 ? kUnsetInsertCursor : static_cast<unsigned>(screen.insertCursor));
    AppendWord(data, static_cast<unsigned>(screen.keyboardLock));
    AppendWord(data, screen.insertMode ? 1 : 0);
    Append(data, {screen.aid, context.pendingRead});
    AppendLittle(data, static_cast<std::uint32_t>(context.state), 4);
    Append(data, context.formatHeader);
    if (count > kCountedEntries) {
        data.push_back(kMoreEntries);
        AppendWord(data, static_cast<unsigned>(count - kCountedEntries));
        for (int index = kCountedEntries; index < count; ++index) AppendEntry(data, list.entries[index]);
    }
    Send5250Record(session, data, 0, opcode::kSaveScreen);
}

RestoreResult Restore5250Screen(Session& session, ByteReader& reader) {
    ByteReader image(reader.rest());
    ScreenImage parsed;
    const std::optional<Byte> rows = image.readByte();
    const std::optional<Byte> columns = image.readByte();
    if (!rows || !columns || !SizeFits(session, *rows, *columns)) return RestoreResult::Bad;
    parsed.rows = *rows;
    parsed.columns = *columns;
    const int size = parsed.rows * parsed.columns;
    for (Bytes& plane : parsed.planes) {
        plane.resize(static_cast<std::size_t>(size));
        const std::optional<std::size_t> used = Decode5250Plane(image.rest(), plane);
        if (!used) return RestoreResult::Bad;
        image.skip(*used);
    }
    if (!ReadState(image, size, parsed)) return RestoreResult::Bad;
    ApplyImage(session, parsed);
    reader.skip(reader.remaining() - image.remaining());
    return parsed.hasState ? RestoreResult::Done : RestoreResult::Short;
}

void Answer5250StructuredField(Session& session, ByteView field) {
    if (field.size() < 5 || field[2] != 0xD9 || field[3] != 0x70 || field[4] != 0x00) return;
    std::array<Byte, kQueryReply.size()> reply = kQueryReply;
    if (session.screen().model == 5) {
        std::ranges::copy(kModel5Device, reply.begin() + kDeviceOffset);
        reply[kModelByteOffset] = kModel5Byte;
    }
    Send5250Record(session, reply, 0, opcode::kQuery);
}

}  // namespace vantro
