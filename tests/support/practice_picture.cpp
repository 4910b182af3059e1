#include "tests/support/practice_picture.h"

#include <array>
#include <string_view>

#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr Byte kWriteStructuredField = 0xF3;
constexpr Byte kLoadProgrammedSymbols = 0x06;
constexpr Byte kGraphicsId = 0x0F;
constexpr Byte kReplyRequest = 0x0F, kGraphicsData = 0x10, kGinControl = 0x11;
constexpr Byte kWholeField = 0xC0;
constexpr Byte kSymbolStore = 2;
// 16 rows of 9 bits each, packed.
constexpr Byte kPackedRowsLoad = 0x03;
constexpr int kSymbolWidth = 9, kSymbolHeight = 16;
constexpr Byte kInboundAid = 0x88;
constexpr std::size_t kGinReplyLength = 1 + 52;
constexpr std::size_t kInboundHeaderLength = 4;
constexpr int kPictureWidth = 720, kPictureHeight = 384;

// The logo, four symbols wide: a V and a small terminal.
constexpr std::array<std::string_view, kSymbolHeight> kLogo = {
    "                                    ", "##            ##  ################# ",
    "###          ###  #               # ", " ###        ###   #  ###          # ",
    "  ###      ###    #               # ", "   ###    ###     #  #######      # ",
    "    ###  ###      #               # ", "     ######       #  ####         # ",
    "      ####        #               # ", "       ##         ################# ",
    "                         ###        ", "                      #########     ",
    "                                    ", " ################################## ",
    "                                    ", "                                    ",
};

// Picture orders: those of one byte of value, and those that carry a length.
void Set(Bytes& out, Byte order, Byte value) {
    Append(out, {order, value});
}

void Word(Bytes& out, int value) {
    out.push_back(static_cast<Byte>((value >> 8) & 0xFF));
    out.push_back(static_cast<Byte>(value & 0xFF));
}

// The picture is laid out from its bottom left corner; its units have their origin in its middle.
void Point(Bytes& out, int x, int y) {
    Word(out, x - kPictureWidth / 2);
    Word(out, y - kPictureHeight / 2);
}

void Points(Bytes& out, Byte order, std::initializer_list<int> coordinates) {
    out.push_back(order);
    out.push_back(static_cast<Byte>(2 * coordinates.size()));
    for (auto value = coordinates.begin(); value + 1 < coordinates.end(); value += 2)
        Point(out, value[0], value[1]);
}

void Text(Bytes& out, int x, int y, ByteView text) {
    out.push_back(0xC3);
    out.push_back(static_cast<Byte>(4 + text.size()));
    Point(out, x, y);
    Append(out, text);
}

void Area(Bytes& out, Byte colour, Byte pattern, bool boundary, std::initializer_list<int> outline) {
    Set(out, 0x0A, colour);
    Set(out, 0x28, pattern);
    Set(out, 0x68, boundary ? 0x80 : 0x00);
    Points(out, 0xC1, outline);
    Append(out, {0x60, 0});
}

Bytes ChartOrders() {
    Bytes out;
    // Axes, two units wide.
    Set(out, 0x19, 2);
    Set(out, 0x0A, 7);
    Points(out, 0xC1, {40, 280, 40, 90, 330, 90});
    Set(out, 0x19, 1);
    // Four bars, each in its own colour and fill pattern; the last with its outline drawn.
    Area(out, 1, 0, false, {60, 90, 60, 150, 100, 150, 100, 90, 60, 90});
    Area(out, 2, 2, false, {120, 90, 120, 210, 160, 210, 160, 90, 120, 90});
    Area(out, 4, 5, false, {180, 90, 180, 180, 220, 180, 220, 90, 180, 90});
    Area(out, 6, 12, true, {240, 90, 240, 250, 280, 250, 280, 90, 240, 90});
    // A dashed trend line made of relative steps, with a marker at each point.
    Set(out, 0x18, 1);
    Set(out, 0x0A, 5);
    Append(out, {0xE1, 10});
    Point(out, 80, 160);
    Append(out, {60, 60, 60, 0xE2, 60, 80});
    Set(out, 0x18, 0);
    Set(out, 0x29, 3);
    Set(out, 0x0A, 3);
    Points(out, 0xC2, {80, 160, 140, 220, 200, 190, 260, 270});
    // Stroke-precision labels under the bars.
    Set(out, 0x39, 3);
    Set(out, 0x0A, 7);
    Text(out, 64, 70, Ebcdic("Q1  Q2  Q3  Q4"));
    return out;
}

Bytes PieOrders() {
    Bytes out;
    // A filled disc of radius 80, a slice cut out by a three-point arc, and an edge that curves.
    Append(out, {0x22, 8});
    for (const int value : {80, 80, 0, 0}) Word(out, value);
    Set(out, 0x0A, 13);
    Set(out, 0x28, 1);
    Set(out, 0x68, 0x80);
    Append(out, {0xC7, 6});
    Point(out, 480, 185);
    Word(out, 0x0100);
    Append(out, {0x60, 0});
    Set(out, 0x0A, 10);
    Set(out, 0x19, 2);
    Points(out, 0xC1, {480, 185, 560, 185});
    Points(out, 0xC6, {560, 185, 537, 242, 480, 265});
    Points(out, 0xC1, {480, 265, 480, 185});
    Set(out, 0x19, 1);
    Set(out, 0x0A, 6);
    Points(out, 0xC5, {380, 95, 430, 140, 530, 95, 580, 140});
    // A box over the disc drawn with exclusive or, so that it shows on both.
    Set(out, 0x0C, 4);
    Area(out, 7, 0, false, {440, 150, 440, 220, 520, 220, 520, 150, 440, 150});
    Set(out, 0x0C, 0);
    return out;
}

Bytes ImageOrders() {
    Bytes out;
    // A 16 x 16 image of a checkerboard, then the logo drawn from its symbols.
    Set(out, 0x0A, 6);
    Append(out, {0xD1, 10});
    Point(out, 620, 270);
    for (const int value : {0, 16, 16}) Word(out, value);
    for (int row = 0; row < 16; ++row) {
        const Byte pattern = (row / 4) % 2 ? 0x0F : 0xF0;
        Append(out, {0x92, 2, pattern, pattern});
    }
    Append(out, {0x93, 0});
    Set(out, 0x38, kLogoCharacterSet);
    Set(out, 0x39, 2);
    Text(out, 610, 100, kLogoCodes);
    return out;
}

void AppendField(Bytes& out, Byte id, ByteView data) {
    Word(out, static_cast<int>(7 + data.size()));
    Append(out, {kGraphicsId, id, 0, kWholeField, 0});
    Append(out, data);
}

}  // namespace

Bytes LogoSymbolsRecord() {
    Bytes symbols;
    for (int symbol = 0; symbol < 4; ++symbol) {
        Bytes bits((kSymbolWidth * kSymbolHeight + 7) / 8);
        int bit = 0;
        for (const std::string_view row : kLogo) {
            for (int column = 0; column < kSymbolWidth; ++column, ++bit) {
                if (row[static_cast<std::size_t>(symbol * kSymbolWidth + column)] == '#')
                    bits[static_cast<std::size_t>(bit / 8)] |= static_cast<Byte>(0x80 >> (bit % 8));
            }
        }
        Append(symbols, bits);
    }
    Bytes record = {kWriteStructuredField};
    Word(record, static_cast<int>(7 + symbols.size()));
    Append(record, {kLoadProgrammedSymbols, kPackedRowsLoad, kLogoCharacterSet, kLogoCodes[0], kSymbolStore});
    Append(record, symbols);
    return record;
}

Bytes PictureRecord() {
    Bytes orders = ChartOrders();
    Append(orders, PieOrders());
    Append(orders, ImageOrders());
    Bytes record = {kWriteStructuredField};
    const Byte wantReply[] = {0x40};
    AppendField(record, kReplyRequest, wantReply);
    AppendField(record, kGraphicsData, orders);
    // One block of graphics-input orders: enable.
    Bytes gin = {0x30, 0};
    for (int word = 0; word < 3; ++word) Word(gin, 0);
    Word(gin, 2);
    Word(gin, 0);
    Append(gin, {0x08, 0});
    AppendField(record, kGinControl, gin);
    return record;
}

std::optional<GinPosition> ReadGinReply(ByteView record) {
    if (record.size() < kGinReplyLength || record[0] != kInboundAid || record[3] != kGraphicsId ||
        record[4] != kReplyRequest)
        return std::nullopt;
    return GinPosition{static_cast<std::int16_t>((record[25] << 8) | record[26]),
                       static_cast<std::int16_t>((record[27] << 8) | record[28])};
}

ByteView AfterGinReply(ByteView record) {
    if (!ReadGinReply(record) || record.size() < kGinReplyLength + kInboundHeaderLength) return record;
    return record.subspan(kGinReplyLength + kInboundHeaderLength);
}

}  // namespace vantro::test
