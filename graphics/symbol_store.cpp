// Programmed-symbol stores: loads from the host (through the emulator or inside a picture), the index of
// each store's code points, and drawing one symbol into a character cell.
#include <algorithm>
#include <vector>

#include "graphics/state.h"

namespace graphics {
namespace {

// Bytes a store can hold. The load checks refuse a fill that would reach the capacity, so at most
// 8191 of these 8192 are used.
constexpr std::size_t kSinglePlaneCapacity = 8192;
constexpr std::size_t kTriplePlaneCapacity = 16384;
// Covers header bytes 0 to 10, the same length as the copy kept in the library's loadHeader.
constexpr std::size_t kHeaderSize = 11;
// Compared with the low 16 bits of the load word. Its low digit, 15, is no loadable store, so it
// cannot clash with a header call that load_header would accept.
constexpr std::uint32_t kSymbolDataCall = 0xFF;
constexpr int kEmptyStoreFlag = 0x40;
constexpr int kExtendedFieldsFlag = 0x80;
constexpr int kNewStoreKind = 1;
constexpr std::uint8_t kClearLcid = 0xFF;
// Each plane of a scaled cell fits a work buffer of 2,000 bytes of bits.
constexpr int kMaxCellPixels = 16000;

// A set without a store of its own (0, 1 and 12-15 of the screen's sixteen) gets buffer 0, which is never
// allocated and so draws empty cells.
int buffer_for_store(int store) {
    // Stores 4 to 7 share buffers with 8 to 11: store 5 and store 9 both use buffer 9. Buffers 4
    // to 7 are therefore never returned.
    if (store >= 4 && store <= 7) return store + 4;
    return store >= 2 && store <= 11 ? store : 0;
}

bool is_store_buffer(int buffer) {
    return buffer == 2 || buffer == 3 || (buffer >= 8 && buffer <= 11);
}

// Forgets which codes are defined but leaves the bits and the fill alone, so later loads go on
// behind the old data.
void clear_index(SymbolStore& store) {
    store.index.fill(SymbolEntry{});
}

int default_symbol_height(int session) {
    return library().rows[static_cast<std::size_t>(session)].model == 2 ? 16 : 12;
}

// Bytes one symbol takes in the load, rounded up: 9 x 12 is 108 bits, hence 14 bytes. Load type 1
// takes at least 18, because its unpacking reads 16 rows of 9 pixels whatever the height. The
// floor of 1 keeps successive codes from sharing an offset.
std::size_t symbol_size(const SymbolStore& store) {
    const std::size_t bits = static_cast<std::size_t>(store.width) * static_cast<std::size_t>(store.height);
    std::size_t size = (bits + 7) / 8;
    if (store.loadType == 1) size = std::max<std::size_t>(size, 18);
    return std::max<std::size_t>(size, 1);
}

// Starts a load: picks the store from the low four bits of the load word and the flags from bits 8
// to 15, then records where and how the following data is to be indexed. The target is reset
// first, so after any early return load_data drops what follows until a header is accepted.
void load_header(int session, std::uint32_t loadWord, std::span<const std::uint8_t> header) {
    Library& lib = library();
    lib.loadTarget = -1;
    const int storeNumber = static_cast<int>(loadWord & 0x0F);
    if (storeNumber < 2 || storeNumber > 11 || header.size() < kHeaderSize) return;
    SymbolStore& store = lib.stores[static_cast<std::size_t>(buffer_for_store(storeNumber))];
    if (store.buffer.empty()) return;
    const int flags = static_cast<int>((loadWord >> 8) & 0xFF);
    // An emptied store has no symbols left to point at.
    if (flags & kEmptyStoreFlag) {
        store.fill = 0;
        clear_index(store);
    }
    const int firstCode = header[9];
    const bool firstDefined = firstCode >= kFirstSymbolCode &&
                              store.index[static_cast<std::size_t>(firstCode - kFirstSymbolCode)].defined;
    // A new-kind load that starts at a code already defined replaces the set, so its old codes go.
    // One that starts at an undefined code adds to the set. Stores 8 to 11 skip this, though 4 to
    // 7 reach the same buffers.
    if (header[3] == kNewStoreKind && storeNumber < 8 && firstDefined) clear_index(store);
    // Clears the index and ends the load: the target is still -1, so no data is taken, and the
    // store keeps its fill and its lcid.
    if (header[8] == kClearLcid) {
        clear_index(store);
        return;
    }
    if (store.fill + kHeaderSize >= store.buffer.size()) return;
    // The header is stored in front of its data, so in an empty store the first data byte lands at
    // offset 11.
    std::copy(header.begin(), header.begin() + kHeaderSize,
              store.buffer.begin() + static_cast<long>(store.fill));
    store.fill += kHeaderSize;
    store.lcid = header[8];
    store.loadType = header[7] & 3;
    // Kept because index_symbols runs in a later call, when the header is no longer at hand.
    std::copy(header.begin(), header.begin() + kHeaderSize, lib.loadHeader.begin());
    lib.loadTarget = buffer_for_store(storeNumber);
    // Asks for indexing of the first data piece after this header; load_data turns it off, and
    // further pieces are just appended.
    lib.buildIndex = true;
    if (store.tripleplane) lib.lastTriplePlaneStore = lib.loadTarget;
    // Defaults for this load, which the extended fields at the start of the data may replace.
    store.width = 9;
    store.height = default_symbol_height(session);
    store.planeByte = 0;
}

// Gives consecutive codes, from header byte 9 on, the places their bits will have in the store. It
// must run before load_data advances the fill, since the offsets are counted from it.
void index_symbols(SymbolStore& store, std::span<const std::uint8_t> data) {
    const std::array<std::uint8_t, 11>& header = library().loadHeader;
    std::size_t extended = 0;
    if (header[7] & kExtendedFieldsFlag) {
        // The first data byte is the length of the extended fields, and the symbols start that
        // many bytes in. A width or height of 0 keeps the default, while the plane byte is taken
        // even when 0.
        extended = data.empty() ? 0 : data[0];
        if (data.size() > 2 && data[2] != 0) store.width = data[2];
        if (data.size() > 3 && data[3] != 0) store.height = data[3];
        if (data.size() > 5) store.planeByte = data[5];
    }
    // Plane bytes 1, 2 and 4 select offsets 0, 1 and 2, which colour_planes reads as blue, red and
    // green. Other values, 0 included, go to offset 0.
    const int planeByte = store.planeByte == 0 ? 1 : store.planeByte;
    const std::size_t plane = planeByte == 2 ? 1 : planeByte == 4 ? 2 : 0;
    const std::size_t fieldLength = static_cast<std::size_t>((header[4] << 8) | header[5]);
    // The field length, high byte first, counts 7 bytes that are not data; the test stops the
    // unsigned subtraction from wrapping. A length of 43 leaves 36 bytes, which is two symbols of
    // 18.
    const std::size_t fieldData = std::min(fieldLength > 7 ? fieldLength - 7 : 0, data.size());
    const std::size_t size = symbol_size(store);
    std::size_t offset = extended;
    for (int code = header[9]; code <= 0xFF && offset + size <= fieldData; ++code, offset += size) {
        // The loop still moves the offset on, so a skipped code uses up its bits and later codes
        // stay aligned.
        if (code < kFirstSymbolCode) continue;
        SymbolEntry& entry = store.index[static_cast<std::size_t>(code - kFirstSymbolCode)];
        entry.defined = true;
        // Sets one plane and leaves the other two, so successive loads can build up a coloured
        // symbol.
        entry.offsets[plane] = static_cast<std::uint32_t>(store.fill + offset);
    }
}

void load_data(std::span<const std::uint8_t> data) {
    Library& lib = library();
    if (lib.loadTarget < 0) return;
    SymbolStore& store = lib.stores[static_cast<std::size_t>(lib.loadTarget)];
    // Symbols are indexed only when their bits are stored, so that no code points past the fill.
    if (store.fill + data.size() >= store.buffer.size()) {
        lib.buildIndex = false;
        return;
    }
    if (lib.buildIndex) index_symbols(store, data);
    lib.buildIndex = false;
    std::copy(data.begin(), data.end(), store.buffer.begin() + static_cast<long>(store.fill));
    store.fill += data.size();
}

// Counts bits from the high end of each byte: bit 9 is mask 0x40 of the second byte. Bits beyond
// the buffer read as 0, so a symbol cut off by the end draws blank there.
bool bit_at(const SymbolStore& store, std::size_t offset, std::size_t bit) {
    const std::size_t byte = offset + bit / 8;
    return byte < store.buffer.size() && (store.buffer[byte] & (0x80 >> (bit % 8))) != 0;
}

// One plane of a symbol as one byte a pixel.
std::vector<std::uint8_t> unpack_plane(const SymbolStore& store, std::uint32_t offset, int width,
                                       int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
    // Rows are packed without padding: at width 9 the second row starts at bit 9, inside the
    // second byte.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = bit_at(store, offset, i) ? 1 : 0;
    return pixels;
}

// Load type 1 keeps pixel column 0 of the 16 rows in two bytes, then one byte a row for columns 1-8.
std::vector<std::uint8_t> unpack_column_first(const SymbolStore& store, std::uint32_t offset) {
    constexpr std::size_t kRows = 16;
    constexpr std::size_t kColumns = 9;
    std::vector<std::uint8_t> pixels(kColumns * kRows);
    for (std::size_t row = 0; row < kRows; ++row) {
        pixels[row * kColumns] = bit_at(store, offset, row) ? 1 : 0;
        for (std::size_t column = 1; column < kColumns; ++column) {
            // Row 2, column 3 is bit 16 + 2 * 8 + 3 - 1 = 34, which is mask 0x20 of byte 4. The
            // last pixel is bit 143, so a symbol takes 18 bytes.
            const std::size_t bit = kRows + row * (kColumns - 1) + column - 1;
            pixels[row * kColumns + column] = bit_at(store, offset, bit) ? 1 : 0;
        }
    }
    return pixels;
}

// Picks the nearest source pixel, rounding down: from 9 columns to 6 it takes 0, 1, 3, 4, 6 and 7.
// The source must hold width * height pixels; a source size of 0 or less gives zeroed pixels.
template <typename Pixel>
std::vector<Pixel> scale(const std::vector<Pixel>& source, int width, int height, int toWidth, int toHeight) {
    std::vector<Pixel> scaled(static_cast<std::size_t>(toWidth * toHeight));
    if (width <= 0 || height <= 0) return scaled;
    for (int y = 0; y < toHeight; ++y) {
        const int sy = y * height / toHeight;
        for (int x = 0; x < toWidth; ++x) {
            scaled[static_cast<std::size_t>(y * toWidth + x)] =
                source[static_cast<std::size_t>(sy * width + x * width / toWidth)];
        }
    }
    return scaled;
}

bool cell_fits(int width, int height) {
    return width > 0 && height > 0 && width * height <= kMaxCellPixels;
}

std::vector<Rgb> colour_planes(const SymbolStore& store, const SymbolEntry& entry, int toWidth,
                               int toHeight) {
    const std::vector<std::uint8_t> blue =
        scale(unpack_plane(store, entry.offsets[0], store.width, store.height), store.width, store.height,
              toWidth, toHeight);
    const std::vector<std::uint8_t> red =
        scale(unpack_plane(store, entry.offsets[1], store.width, store.height), store.width, store.height,
              toWidth, toHeight);
    const std::vector<std::uint8_t> green =
        scale(unpack_plane(store, entry.offsets[2], store.width, store.height), store.width, store.height,
              toWidth, toHeight);
    std::vector<Rgb> pixels(blue.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A pixel set in the blue and green planes alone becomes (0, 255, 255).
        pixels[i] = {static_cast<std::uint8_t>(red[i] ? 255 : 0),
                     static_cast<std::uint8_t>(green[i] ? 255 : 0),
                     static_cast<std::uint8_t>(blue[i] ? 255 : 0)};
    }
    return pixels;
}

// Null for an undefined code, one outside the index range or a store without a buffer. The pointer
// leads into the store's own index, so clearing that index also empties the entry it points at.
const SymbolEntry* find_symbol(const SymbolStore& store, int code) {
    if (store.buffer.empty() || code < kFirstSymbolCode || code > 0xFF) return nullptr;
    const SymbolEntry& entry = store.index[static_cast<std::size_t>(code - kFirstSymbolCode)];
    return entry.defined ? &entry : nullptr;
}

}  // namespace

// Must run before any load, since load_header refuses a store with an empty buffer.
void allocate_symbol_stores() {
    Library& lib = library();
    for (int buffer : {2, 3})
        lib.stores[static_cast<std::size_t>(buffer)].buffer.assign(kSinglePlaneCapacity, 0);
    for (int buffer = 8; buffer <= 11; ++buffer) {
        SymbolStore& store = lib.stores[static_cast<std::size_t>(buffer)];
        store.buffer.assign(kTriplePlaneCapacity, 0);
        store.tripleplane = true;
    }
}

void free_symbol_stores() {
    for (SymbolStore& store : library().stores) store = SymbolStore{};
    // Buffer 0 is never allocated, so symbol_pattern reports no symbol until another triple-plane
    // load.
    library().lastTriplePlaneStore = 0;
}

void load_symbols(int session, std::uint32_t loadWord, std::span<const std::uint8_t> data) {
    if ((loadWord & 0xFFFF) == kSymbolDataCall) {
        load_data(data);
    } else {
        load_header(session, loadWord, data);
    }
}

// Returns a buffer number, 0 for none; the lowest match wins. As buffer_for_store maps 2, 3 and 8
// to 11 to themselves, the result also works as a character set number. The fill test leaves out
// stores that hold nothing.
int store_for_lcid(int lcid) {
    const Library& lib = library();
    for (int buffer = 2; buffer <= 11; ++buffer) {
        const SymbolStore& store = lib.stores[static_cast<std::size_t>(buffer)];
        if (is_store_buffer(buffer) && !store.buffer.empty() && store.fill != 0 && store.lcid == lcid)
            return buffer;
    }
    return 0;
}

bool symbols_are_small(int characterSet) {
    const SymbolStore& store =
        library().stores[static_cast<std::size_t>(buffer_for_store(characterSet & 0x0F))];
    return store.width <= 9 && store.height <= 16;
}

// Draws into the current cell, or at a size derived from the field when the symbol is large. Code
// 0x40 and undefined codes give a blank cell, which reverse turns into a solid one.
void draw_symbol(int x, int y, int code, const Rgb* foreground, const Rgb* background, bool reverse) {
    Library& lib = library();
    Canvas* canvas = lib.canvas;
    if (!canvas) return;
    const int buffer = buffer_for_store(drawing_row().attributes.characterSet & 0x0F);
    const SymbolStore& store = lib.stores[static_cast<std::size_t>(buffer)];
    const SymbolEntry* entry = code == 0x40 ? nullptr : find_symbol(store, code);
    int width = lib.cellWidth;
    int height = lib.cellHeight;
    // Both limits must be passed: a 10 x 16 store is neither large here nor small in
    // symbols_are_small.
    const bool large = store.width >= 10 && store.height >= 17;
    if (entry && large) {
        const GraphicsSessionRow& row = drawing_row();
        // Field width 720, symbol width 18 and device width 1440 give 720 * 18 / 1440 + 1 = 10.
        // The added 1 keeps a tiny result from vanishing.
        width = lib.deviceWidth > 0 ? row.fieldWidth * store.width / lib.deviceWidth + 1 : 1;
        height = lib.deviceHeight > 0 ? row.fieldHeight * store.height / lib.deviceHeight + 1 : 1;
        // For a large symbol y is the bottom edge, so it is moved up to the top edge the canvas
        // expects.
        y -= height;
    }
    if (!cell_fits(width, height)) return;
    // A coloured symbol brings its own colours: foreground, background and reverse play no part.
    if (entry && store.tripleplane && store.planeByte != 0) {
        const std::vector<Rgb> pixels = colour_planes(store, *entry, width, height);
        canvas->pixels(x, y, width, height, pixels);
        return;
    }
    std::vector<std::uint8_t> glyph;
    int glyphWidth = 9;
    int glyphHeight = 16;
    // The load types lay out 9 x 16 symbols; a large one is taken at its own width and height.
    if (entry && !store.tripleplane && !large) {
        if (store.loadType == 1) glyph = unpack_column_first(store, entry->offsets[0]);
        if (store.loadType == 3) glyph = unpack_plane(store, entry->offsets[0], 9, 16);
    } else if (entry) {
        glyphWidth = store.width;
        glyphHeight = store.height;
        glyph = unpack_plane(store, entry->offsets[0], glyphWidth, glyphHeight);
    }
    // No entry, or a load type other than 1 and 3 in a small single-plane store, ends here as a
    // blank glyph.
    if (glyph.empty()) glyph.assign(static_cast<std::size_t>(glyphWidth * glyphHeight), 0);
    std::vector<std::uint8_t> cell = scale(glyph, glyphWidth, glyphHeight, width, height);
    if (reverse) {
        // Works because the unpacked pixels are exactly 0 or 1.
        for (std::uint8_t& pixel : cell) pixel ^= 1;
    }
    canvas->glyph(x, y, width, height, cell, foreground, background);
}

// Looks the symbol up in the triple-plane store loaded last and delivers it at 9 x 16, whatever
// its own size. When it returns false the output arguments are untouched.
bool symbol_pattern(int symbol, std::vector<Rgb>& pixels, int& width, int& height) {
    const Library& lib = library();
    const SymbolStore& store = lib.stores[static_cast<std::size_t>(lib.lastTriplePlaneStore)];
    const SymbolEntry* entry = find_symbol(store, symbol);
    if (!entry) return false;
    width = 9;
    height = 16;
    if (store.planeByte != 0) {
        pixels = colour_planes(store, *entry, width, height);
    } else {
        const std::vector<std::uint8_t> plane =
            scale(unpack_plane(store, entry->offsets[0], store.width, store.height), store.width,
                  store.height, width, height);
        // Without a plane byte the symbol has one plane: set pixels take the current colour and
        // the rest the default Rgb.
        const Rgb on = palette_colour(drawing_row().attributes.colour);
        pixels.resize(plane.size());
        for (std::size_t i = 0; i < plane.size(); ++i) pixels[i] = plane[i] ? on : Rgb{};
    }
    return true;
}

}  // namespace graphics
