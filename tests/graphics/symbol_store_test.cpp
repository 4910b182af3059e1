/*
 * Loads symbol sets through the two load commands and checks where the bytes land, which codes
 * become defined and what display_symbols() then draws. A store holds the 11-byte header of a load
 * followed by its symbols, and its index has an entry per code from 0x41 on, with the offset of
 * the symbol in the store. Further loads append unless their flags ask for an emptied store. The
 * fixture sets up the library for every test, so the stores start out empty.
 */
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

// A load as the emulator sends it: the 11-byte header with the load word, then the symbol bytes.
void load(int store, int flags, int firstCode, std::vector<std::uint8_t> symbols, std::uint8_t lcid = 0xC5,
          std::uint8_t kind = 1) {
    // The length counts from its own two bytes to the end: those two, the five header bytes after
    // them, and the symbols.
    const std::size_t fieldLength = symbols.size() + 7;
    const std::uint8_t header[11] = {0x02,
                                     0x02,
                                     0x03,
                                     kind,
                                     static_cast<std::uint8_t>(fieldLength >> 8),
                                     static_cast<std::uint8_t>(fieldLength),
                                     0x06,
                                     static_cast<std::uint8_t>(flags),
                                     lcid,
                                     static_cast<std::uint8_t>(firstCode),
                                     static_cast<std::uint8_t>(store)};
    // The header has to go first, since the second command carries nothing but symbol bytes. The
    // load word repeats flags and store: flags 0x41 for store 2 give 0x4102.
    run_command(GR_CMD_LOAD_SYMBOLS, 0, static_cast<std::uint32_t>(flags << 8 | store), 11, header);
    run_command(GR_CMD_LOAD_SYMBOLS, 0, 0xFF, static_cast<std::uint32_t>(symbols.size()), symbols);
}

// Takes the number of the buffer, which is not always the store number of the load: store 5 lands
// in buffer 9. The code must be 0x41 or higher, because the index starts there.
bool defined(int buffer, int code) {
    return library()
        .stores[static_cast<std::size_t>(buffer)]
        .index[static_cast<std::size_t>(code - 0x41)]
        .defined;
}

class SymbolStores : public ::testing::Test {
protected:
    void SetUp() override { start_session(0); }
};

TEST_F(SymbolStores, TwelveColumnFirstSymbolsFollowTheHeader) {
    // Twelve symbols of 18 bytes take the codes 0x41 to 0x4C. The second one starts at 11 + 18 =
    // 29.
    load(2, 0x01, 0x41, std::vector<std::uint8_t>(12 * 18, 0x81));
    const SymbolStore& store = library().stores[2];
    EXPECT_EQ(store.fill, 11u + 12 * 18);
    EXPECT_TRUE(defined(2, 0x41));
    EXPECT_TRUE(defined(2, 0x4C));
    EXPECT_FALSE(defined(2, 0x4D));
    EXPECT_EQ(store.index[1].offsets[0], 11u + 18);
}

TEST_F(SymbolStores, EmptyingFlagStartsAgainAtTheBeginning) {
    load(2, 0x01, 0x41, std::vector<std::uint8_t>(18 * 4, 1));
    // Flags 0x41 are the 0x01 of the first load with the emptying bit 0x40 added. The store goes
    // back from 11 + 72 bytes to 11 + 18, and the codes of the first load are no longer defined.
    load(2, 0x41, 0x50, std::vector<std::uint8_t>(18, 1), 0xC5, 3);
    EXPECT_EQ(library().stores[2].fill, 11u + 18);
    EXPECT_FALSE(defined(2, 0x41));
    EXPECT_TRUE(defined(2, 0x50));
}

TEST_F(SymbolStores, TriplePlaneStoresUseTheUpperBuffers) {
    load(5, 0x01, 0x41, std::vector<std::uint8_t>(36, 0xFF));
    EXPECT_EQ(library().stores[9].fill, 11u + 36);
    EXPECT_EQ(library().lastTriplePlaneStore, 9);
    EXPECT_EQ(library().stores[5].fill, 0u);
}

TEST_F(SymbolStores, LoadsThatDoNotFitOrHaveNoStoreKeepWhatIsThere) {
    load(3, 0x01, 0x41, std::vector<std::uint8_t>(18 * 100, 1));
    const std::size_t fill = library().stores[3].fill;
    // The store holds 11 + 1800 = 1811 bytes by now, so 6381 symbol bytes would just fill 8192 if
    // this load had no header. Its header takes 11 of them, and the symbols no longer fit.
    load(3, 0x01, 0x41 + 100, std::vector<std::uint8_t>(8192 - fill, 1));
    EXPECT_EQ(library().stores[3].fill, fill + 11);  // the header went in, the symbols did not
    EXPECT_FALSE(defined(3, 0x41 + 100));
    // Neither 12 nor 1 is a store that can be loaded, so these two calls just have to return.
    load(12, 0x01, 0x41, std::vector<std::uint8_t>(18, 1));
    load(1, 0x01, 0x41, std::vector<std::uint8_t>(18, 1));
    // Sets up the library without stores. The load that follows must leave the fill at zero.
    start_session(0, nullptr, false);
    load(2, 0x01, 0x41, std::vector<std::uint8_t>(18, 1));
    EXPECT_EQ(library().stores[2].fill, 0u);
}

TEST_F(SymbolStores, DisplayStringByteOneDrawsTheFirstCode) {
    std::vector<std::uint8_t> symbol(18, 0);
    // A column of this format takes two bytes, rows 0-7 and then the rows below, so byte 1 is the
    // lower part of column 0 and byte 2 begins column 1.
    symbol[0] = 0xFF;  // column 0 of rows 0-7
    symbol[2] = 0x80;  // column 1 of row 0
    load(2, 0x01, 0x41, symbol);
    RecordingCanvas canvas;
    // A text byte stands for the code 0x40 above it: 0x01 is 0x41, the symbol loaded here, and
    // 0x02 is 0x42.
    const std::uint8_t text[] = {0x01, 0x02};
    display_symbols(canvas, 16, 32, text, 2, 0x70);
    ASSERT_EQ(canvas.glyphs.size(), 2u);
    const Glyph& first = canvas.glyphs[0];
    EXPECT_EQ(first.x, 16);
    EXPECT_EQ(canvas.glyphs[1].x, 16 + 8);
    ASSERT_EQ(first.width * first.height, static_cast<int>(first.pixels.size()));
    EXPECT_EQ(first.pixels[0], 1);
    EXPECT_EQ(first.pixels[static_cast<std::size_t>(first.width * (first.height - 1))], 0);
    int set = 0;
    for (std::uint8_t p : canvas.glyphs[1].pixels) set += p;
    EXPECT_EQ(set, 0);  // 0x42 was never loaded
}

TEST_F(SymbolStores, ColourSymbolsPaintTheirPlanes) {
    // Extended fields: 9 x 12 symbols of plane 2 (red).
    std::vector<std::uint8_t> data = {6, 0, 9, 12, 0, 2};
    // 9 x 12 = 108 bits need 14 bytes. They follow the six bytes of extended fields, which resize
    // leaves as they are.
    data.resize(6 + 14, 0xFF);
    load(4, 0x80, 0x41, data);
    RecordingCanvas canvas;
    const std::uint8_t text[] = {0x01};
    display_symbols(canvas, 0, 0, text, 4, 0x70);
    EXPECT_EQ(canvas.colourCells.size(), 1u);
    EXPECT_TRUE(canvas.glyphs.empty());
}

TEST_F(SymbolStores, LargeSingleColourSymbolsKeepTheirOwnSize) {
    // Extended fields: 10 x 17 symbols, whose bottom row alone is set.
    std::vector<std::uint8_t> data = {6, 0, 10, 17, 0, 0};
    std::vector<std::uint8_t> symbol(22, 0);
    // The bits run on from row to row without padding. Sixteen rows of 10 bits end at bit 160, so
    // the last row is all of byte 20 and the top two bits of byte 21; 170 bits in all need 22
    // bytes.
    symbol[20] = 0xFF;
    symbol[21] = 0xC0;
    data.insert(data.end(), symbol.begin(), symbol.end());
    load(2, 0x83, 0x41, data);
    RecordingCanvas canvas;
    const std::uint8_t text[] = {0x01};
    display_symbols(canvas, 0, 40, text, 2, 0x70);
    ASSERT_EQ(canvas.glyphs.size(), 1u);
    const Glyph& glyph = canvas.glyphs[0];
    ASSERT_EQ(glyph.width * glyph.height, static_cast<int>(glyph.pixels.size()));
    EXPECT_EQ(glyph.y + glyph.height, 40);  // its bottom on the row given
    const auto row = [&](int y) {
        int set = 0;
        for (int x = 0; x < glyph.width; ++x)
            set += glyph.pixels[static_cast<std::size_t>(y * glyph.width + x)];
        return set;
    };
    EXPECT_EQ(row(0), 0);
    EXPECT_EQ(row(glyph.height - 1), glyph.width);
}

TEST_F(SymbolStores, SetsWithoutAStoreDrawEmptyCells) {
    // Store 2 is filled with set pixels, so that a missing set drawn from it by mistake would
    // show.
    load(2, 0x01, 0x41, std::vector<std::uint8_t>(18, 0xFF));
    const auto empty = [](const Glyph& glyph) {
        for (std::uint8_t pixel : glyph.pixels) {
            if (pixel) return false;
        }
        // A glyph without any pixels does not count as an empty cell: the cell must be drawn, with
        // all its pixels clear.
        return !glyph.pixels.empty();
    };
    // The painter hands over any set of the screen's sixteen; only 2-11 have stores.
    for (int set : {12, 13, 14, 15}) {
        RecordingCanvas canvas;
        const std::uint8_t text[] = {0x01};
        display_symbols(canvas, 0, 0, text, set, 0x70);
        ASSERT_EQ(canvas.glyphs.size(), 1u) << set;
        EXPECT_TRUE(empty(canvas.glyphs[0])) << set;
    }
    // A picture can name one through its default character set: character precision, set 15.
    RecordingCanvas canvas;
    // The 0x02 order makes 15 the default set before 0x70 begins the segment. 0x39, 2 chooses the
    // precision, and 0xC3 draws one character, 0xC1, at (0, 0): four bytes of position and one of
    // text make its length 5.
    draw(0, {0x02, 3, 2, 0x38, 0x0F, 0x70, 0, 0x39, 2, 0xC3, 5, 0, 0, 0, 0, 0xC1}, &canvas);
    ASSERT_EQ(canvas.glyphs.size(), 1u);
    EXPECT_TRUE(empty(canvas.glyphs[0]));
}

}  // namespace
}  // namespace graphics
