/*
 * Sends graphics structured fields to a 3270 session and checks the picture drawn by the graphics
 * library, the reply queued for the host, the symbol sets and the graphics cursor. Each test works
 * on a real session control block whose graphics state carries the results from one call to the
 * next. There is no window, so the fixture supplies the cell size, and pixels are read straight
 * from the session's bitmap.
 */
#include "engine/win32/graphics_client.h"

#include <gmock/gmock.h>

#include <string>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/translation.h"
#include "shared/profile.h"
#include "tests/support/test_data.h"

namespace vantro {
namespace {

// The library is found in the dist folder of the build, beside the folder of the tests.
void FindLibraryInDist() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The first cut removes the program's name and the second the folder of the tests, which
    // leaves the build folder.
    folder.resize(folder.find_last_of('\\'));
    folder.resize(folder.find_last_of('\\'));
    SetDllDirectoryA((folder + "\\dist").c_str());
}

Bytes GraphicsField(Byte identifier, Byte segments, Bytes data) {
    Bytes field = {0, 0, 0x0F, identifier, 0, segments, 0};
    field.insert(field.end(), data.begin(), data.end());
    // The length is filled in last, high byte first, and counts the whole field with its seven
    // leading bytes.
    field[0] = static_cast<Byte>(field.size() >> 8);
    field[1] = static_cast<Byte>(field.size());
    return field;
}

class GraphicsClient : public testing::Test {
protected:
    void SetUp() override {
        FindLibraryInDist();
        GlobalTranslateTable() = test::CodePage037();
        session_ = NewSessionControlBlock();
        ASSERT_NE(session_, nullptr);
        session_->profile = DefaultProfile(SessionType::Terminal3270);
        ApplyTerminalModel(*session_);
        WindowMetrics& metrics = session_->block().windowInfo.current.live;
        // Cells of 8 by 16 make the 80 by 24 screen a picture of 640 by 384 pixels.
        metrics.cellWidth = 8;
        metrics.cellHeight = 16;
    }
    void TearDown() override {
        // Graphics are reset while the session still exists, since the bitmap's handle is kept in
        // its block.
        ResetGraphics(*session_);
        FreeSessionControlBlock(*session_);
        FreeClosedSessions();
    }
    COLORREF PictureAt(int x, int y) const {
        HDC dc = CreateCompatibleDC(nullptr);
        // The bitmap must be selected into a device context to be read, and is deselected again
        // before that context is deleted, because a bitmap can be in only one at a time.
        HGDIOBJ previous = SelectObject(
            dc, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(session_->block().graphics.bitmap)));
        const COLORREF colour = GetPixel(dc, x, y);
        SelectObject(dc, previous);
        DeleteDC(dc);
        return colour;
    }
    Session* session_ = nullptr;
};

TEST_F(GraphicsClient, DrawsSegmentedPictureOnceWhole) {
    // A red line from the centre to the right edge, in three segments.
    const Bytes first = GraphicsField(0x10, 0x80, {0x0A, 2, 0xC1});
    // The cuts fall inside the line order: its code 0xC1 ends the first segment, the length 8 and
    // start point 0, 0 fill this one, and the end point 0x0160, 0 comes last. Only the joined
    // segments make a complete order.
    const Bytes middle = GraphicsField(0x10, 0x00, {8, 0, 0, 0, 0});
    const Bytes last = GraphicsField(0x10, 0x40, {1, 0x60, 0, 0});
    EXPECT_EQ(HandleGraphicsField(*session_, first), DataStreamError::None);
    EXPECT_EQ(HandleGraphicsField(*session_, middle), DataStreamError::None);
    // Nothing is drawn before the segment flagged 0x40, the last, has come.
    EXPECT_EQ(session_->block().graphics.bitmap, 0);
    EXPECT_EQ(HandleGraphicsField(*session_, last), DataStreamError::None);
    // A field flagged as both first and last but without orders is accepted and leaves the picture
    // as it was.
    EXPECT_EQ(HandleGraphicsField(*session_, GraphicsField(0x10, 0xC0, {})), DataStreamError::None);
    ASSERT_NE(session_->block().graphics.bitmap, 0);
    EXPECT_TRUE(session_->block().graphics.imageValid);
    // 24 rows of 16 pixels: the picture's centre row is 191.
    EXPECT_EQ(PictureAt(400, 191), RGB(255, 0, 0));
    // Column 400 lies on the line, right of the centre at 320, but row 150 is well above it and
    // keeps the black background.
    EXPECT_EQ(PictureAt(400, 150), RGB(0, 0, 0));
    ResetGraphics(*session_);
    EXPECT_EQ(session_->block().graphics.bitmap, 0);
}

TEST_F(GraphicsClient, SegmentedPicturePastSixteenBitsIsDrawnWholeAndAssemblyIsBounded) {
    // 30,000 bytes of colour orders in each of three segments, and a red line at the end.
    Bytes colours;
    // Two bytes 15,000 times make 30,000. Each segment still fits the 16-bit field length, while
    // the joined picture of 90,012 bytes does not.
    for (int i = 0; i < 15'000; ++i) colours.insert(colours.end(), {0x0A, 4});
    Bytes last = colours;
    last.insert(last.end(), {0x0A, 2, 0xC1, 8, 0, 0, 0, 0, 1, 0x60, 0, 0});
    HandleGraphicsField(*session_, GraphicsField(0x10, 0x80, colours));
    HandleGraphicsField(*session_, GraphicsField(0x10, 0x00, colours));
    HandleGraphicsField(*session_, GraphicsField(0x10, 0x40, last));
    ASSERT_NE(session_->block().graphics.bitmap, 0);
    EXPECT_EQ(PictureAt(400, 191), RGB(255, 0, 0));

    // A picture that never ends stops piling up at the bound and draws nothing.
    ResetGraphics(*session_);
    HandleGraphicsField(*session_, GraphicsField(0x10, 0x80, colours));
    // This offers six million bytes more. The closing segment then draws nothing, not even the
    // valid line it carries.
    for (int i = 0; i < 200; ++i) HandleGraphicsField(*session_, GraphicsField(0x10, 0x00, colours));
    HandleGraphicsField(*session_, GraphicsField(0x10, 0x40, last));
    EXPECT_EQ(session_->block().graphics.bitmap, 0);
}

TEST_F(GraphicsClient, PendingReplyLeadsTheNextInboundRecord) {
    HandleGraphicsField(*session_, GraphicsField(0x0F, 0xC0, {0x40}));
    Bytes record;
    AppendGraphicsReply(*session_, 0x7D, record);
    // The reply takes 53 bytes. The four after it open a field of length 0, which in the 3270 data
    // stream runs to the end of the record, so the ordinary input can follow.
    ASSERT_EQ(record.size(), 53u + 4);
    EXPECT_EQ(record[0], 0x88);
    EXPECT_EQ(record[36], 0x7D);
    EXPECT_THAT(Bytes(record.end() - 4, record.end()), testing::ElementsAre(0x00, 0x00, 0x80, 0x00));
    record.clear();
    // A reply is handed over once; the second call adds nothing.
    AppendGraphicsReply(*session_, 0x7D, record);
    EXPECT_TRUE(record.empty());
}

TEST_F(GraphicsClient, SymbolLoadsRecordTheirSetForCharacterAttributes) {
    const Bytes load = {0x00, 0x0E, 0x06, 0x01, 0xC7, 0x41, 0x03, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(HandleGraphicsField(*session_, load), DataStreamError::None);
    // The load names identifier 0xC7 and set 3, and the pair can be looked up from either side.
    EXPECT_EQ(LcidToCharacterSet(0xC7), 3);
    EXPECT_EQ(CharacterSetToLcid(3), 0xC7);
    const Bytes large = {0x00, 0x0E, 0x06, 0x01, 0xC8, 0x41, 0x09, 1, 2, 3, 4, 5, 6, 7};
    HandleGraphicsField(*session_, large);
    // Set number 9 is not recorded, and an identifier without a set gives 0.
    EXPECT_EQ(LcidToCharacterSet(0xC8), 0);
}

TEST_F(GraphicsClient, MouseCountsOnlyWhileTheGinCursorShows) {
    const LPARAM inside = MAKELPARAM(100, 100);
    EXPECT_FALSE(HandleGinMouse(*session_, WM_MOUSEMOVE, 0, inside));
    // GIN enabled by the host, then shown around the emulator's drawing.
    HandleGraphicsField(*session_,
                        GraphicsField(0x11, 0xC0, {0x30, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0x08, 0}));
    EXPECT_TRUE(session_->block().graphics.ginEnabled);
    ShowGinCursor(*session_);
    EXPECT_TRUE(session_->block().graphics.ginCursorShown);
    // Cleared so that the next move is counted and not skipped.
    session_->block().graphics.skipMouseMove = 0;
    EXPECT_TRUE(HandleGinMouse(*session_, WM_MOUSEMOVE, 0, inside));
    EXPECT_EQ(session_->block().graphics.ginX, 100);
    EXPECT_TRUE(HandleGinMouse(*session_, WM_MOUSEMOVE, 0, MAKELPARAM(700, 100)));  // outside: swallowed
    // Column 700 is beyond the 640 pixels of the picture: the message counts as handled but the
    // position stays.
    EXPECT_EQ(session_->block().graphics.ginX, 100);
    HideGinCursor(*session_);
    EXPECT_FALSE(HandleGinMouse(*session_, WM_MOUSEMOVE, 0, inside));
}

TEST_F(GraphicsClient, CreatePartitionChecksItsIdentifier) {
    // 126 is the highest identifier accepted.
    EXPECT_EQ(HandleGraphicsField(*session_, Bytes{0x00, 0x04, 0x0C, 127}), DataStreamError::BadPartition);
    EXPECT_EQ(HandleGraphicsField(*session_, Bytes{0x00, 0x04, 0x0C, 126}), DataStreamError::None);
}

}  // namespace
}  // namespace vantro
