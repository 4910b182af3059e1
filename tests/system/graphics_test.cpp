// A host draws a picture under its screen, with a logo of programmed symbols, and the user points at it
// with the graphics cursor, resizes the window and copies the picture.
#include <windowsx.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <regex>
#include <vector>

#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_session.h"

namespace vantro::system_test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

// A copy of a bitmap's pixels, stored row after row: the pixel at (x, y) has index y * width + x.
// Both counts cut the area to the bitmap, so a rectangle that reaches over its edge is allowed.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> values;  // 0x00RRGGBB, top row first

    int count(COLORREF colour, RECT area) const {
        // A COLORREF holds red in its lowest byte, the pixels hold blue there, so the colour is
        // put together anew: kBlue is 0xFF0000 as a COLORREF and 0x0000FF here. The top byte of a
        // pixel is not defined and is masked off.
        const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int found = 0;
        for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
                found += (values[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) == wanted;
        return found;
    }
    // Counts what is not black, whatever its colour.
    int lit(RECT area) const {
        int found = 0;
        for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
                found += (values[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) != 0;
        return found;
    }
};

// The bitmap must not be selected into a device context during the call, as GetDIBits demands;
// WindowPixels therefore puts the previous bitmap back first.
Pixels ReadBitmap(HDC dc, HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    Pixels pixels{info.bmWidth, info.bmHeight, {}};
    pixels.values.resize(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
    BITMAPINFO format{};
    // The negative height asks for the top row first. At 32 bits a pixel the rows need no padding,
    // so they lie in the vector without gaps.
    format.bmiHeader = {sizeof format.bmiHeader, info.bmWidth, -info.bmHeight, 1, 32, BI_RGB};
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.values.data(), &format, DIB_RGB_COLORS);
    return pixels;
}

// What the window's client area shows.
Pixels WindowPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    Pixels pixels = ReadBitmap(memory, bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return pixels;
}

// The dist folder copied without one of its files, so the program cannot find it.
std::string DistWithout(std::string_view left, const std::string& from = DistPath(""),
                        const std::string& to = "C:\\WITHOUT\\") {
    // The folder may be there from an earlier test. That is not an error here, and CopyFile below
    // overwrites the files in it.
    CreateDirectory(to.c_str(), nullptr);
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile((from + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return to;
    do {
        const std::string name = found.cFileName;
        // Skips the file at any depth, since the folders below are copied by the same function.
        // The comparison minds capitals, so the name has to be given as it stands in the folder.
        if (name == "." || name == ".." || name == left) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            DistWithout(left, from + name + "\\", to + name + "\\");
        else
            CopyFile((from + name).c_str(), (to + name).c_str(), FALSE);
    } while (FindNextFile(search, &found));
    FindClose(search);
    return to;
}

// Holds a session with the practice host. The second constructor takes the path of another
// program, for a fixture that needs a changed installation.
class Graphics : public testing::Test {
protected:
    Graphics() = default;
    explicit Graphics(const std::string& program) : session(program) {}

    // The member is an offset inside ScbGraphics, added here to the place of that structure in the
    // block.
    std::int32_t graphics(std::size_t member) const {
        return session.block().int32At(offsetof(SessionControlBlock, graphics) + member);
    }
    // The pixels of a span of cells.
    RECT cells(int left, int top, int right, int bottom) const {
        const LPARAM first = session.cellPoint(left, top), last = session.cellPoint(right, bottom);
        // The size of a cell is the distance between the points of two neighbours, measured at
        // each call, so the rectangle still fits after the window was resized. Half a cell is
        // added around the first and last points.
        const int width = GET_X_LPARAM(session.cellPoint(1, 0)) - GET_X_LPARAM(session.cellPoint(0, 0));
        const int height = GET_Y_LPARAM(session.cellPoint(0, 1)) - GET_Y_LPARAM(session.cellPoint(0, 0));
        return {GET_X_LPARAM(first) - width / 2, GET_Y_LPARAM(first) - height / 2,
                GET_X_LPARAM(last) + width / 2, GET_Y_LPARAM(last) + height / 2};
    }
    // Goes to the picture screen with choice 3. The text, the free keyboard and the valid image
    // are awaited in turn; the first that fails ends the chain, and the caller must give up.
    bool showPicture() {
        if (!session.signOn()) return false;
        TypeText(session.window(), "3");
        PressKey(session.window(), VK_RETURN);
        return session.waitForRow(4, "Our logo", "the picture screen") && session.waitForFreeKeyboard() &&
               WaitFor([&] { return graphics(offsetof(ScbGraphics, imageValid)) == 1; }, "the picture");
    }
    // Cells 10-13 of row 4 hold the logo; the bars and the disc fill rows 6 to 19.
    int blueInPicture() const { return WindowPixels(session.window()).count(kBlue, cells(0, 6, 79, 19)); }

    PracticeSession session;
};

TEST_F(Graphics, PictureShowsUnderTheTextAndLastsThroughAResize) {
    ASSERT_TRUE(showPicture());
    TakeScreenshot("graphics_picture");
    // The image can be valid before the window has painted it, so the pixels are polled too.
    EXPECT_TRUE(WaitFor([&] { return blueInPicture() > 200; }, "the blue bar"));
    // The logo is drawn from its symbols, not from the letters of the codes.
    const Pixels shown = WindowPixels(session.window());
    EXPECT_GT(shown.lit(cells(10, 4, 13, 4)), 40);

    RECT frame{};
    GetWindowRect(session.window(), &frame);
    // Only the size changes, by 160 and 120 pixels; SWP_NOMOVE makes the zeros for the position
    // count for nothing. Below, blueInPicture works out its cells again for the new size.
    SetWindowPos(session.window(), nullptr, 0, 0, frame.right - frame.left + 160,
                 frame.bottom - frame.top + 120, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(WaitFor([&] { return blueInPicture() > 200; }, "the picture after the resize"));
    EXPECT_EQ(graphics(offsetof(ScbGraphics, imageValid)), 1);
    TakeScreenshot("graphics_resized");
}

TEST_F(Graphics, CopiedScreenCarriesThePicture) {
    ASSERT_TRUE(showPicture());
    session.command(ToInt(MenuCommandId::SelectAll));
    const std::size_t marked = offsetof(SessionControlBlock, mouse.marked);
    // Copy takes what is marked, so the marking has to be there before the command goes out.
    ASSERT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the whole screen marked"));
    session.command(ToInt(MenuCommandId::Copy));
    HBITMAP copied = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Another program may have the clipboard open at this moment; returning false makes
            // WaitFor try again. The same happens while no bitmap is on it, because the copy is
            // then null.
            if (!OpenClipboard(nullptr)) return false;
            // The clipboard owns the handle it gives out, so the bitmap is copied before the
            // clipboard is closed. The copy belongs to the test and is deleted below.
            copied = static_cast<HBITMAP>(CopyImage(GetClipboardData(CF_BITMAP), IMAGE_BITMAP, 0, 0, 0));
            CloseClipboard();
            return copied != nullptr;
        },
        "the copied bitmap"));
    HDC screen = GetDC(nullptr);
    const Pixels pixels = ReadBitmap(screen, copied);
    ReleaseDC(nullptr, screen);
    DeleteObject(copied);
    EXPECT_GT(pixels.count(kBlue, {0, 0, pixels.width, pixels.height}), 200);
}

TEST_F(Graphics, ClickOfTheGraphicsCursorIsReportedToTheHost) {
    ASSERT_TRUE(showPicture());
    ASSERT_TRUE(
        WaitFor([&] { return graphics(offsetof(ScbGraphics, ginCursorShown)) == 1; }, "the GIN cursor"));
    // The first move after the cursor was placed is the pointer arriving there; the next ones count.
    const auto pointAt = [&](int column, int row) {
        for (int step = 0; step < 2; ++step)
            PostMessage(session.window(), WM_MOUSEMOVE, 0, session.cellPoint(column, row));
        PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(column, row));
        PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(column, row));
    };
    // Either number may be negative, since the middle of the picture is 0, 0.
    const std::regex reply(R"(You pointed at (-?\d+), (-?\d+)\.)");
    const auto pointed = [&](std::smatch& found) {
        const std::string row = session.rowText(20);
        return std::regex_search(row, found, reply);
    };
    std::smatch left, right;
    // The first click goes to the lower left, the second at (60, 8) to the upper right, so that
    // both coordinates change sign between them.
    pointAt(10, 16);
    ASSERT_TRUE(WaitFor([&] { return pointed(left); }, "the host's answer to the first click"));
    const int leftX = std::stoi(left[1]), leftY = std::stoi(left[2]);
    ASSERT_TRUE(session.waitForFreeKeyboard());
    // A click counts only while the graphics cursor is shown, so wait for the host to bring it
    // back after its answer.
    ASSERT_TRUE(
        WaitFor([&] { return graphics(offsetof(ScbGraphics, ginCursorShown)) == 1; }, "the cursor back"));
    pointAt(60, 8);
    ASSERT_TRUE(WaitFor([&] { return pointed(right) && std::stoi(right[1]) != leftX; }, "the second answer"));
    // Picture units grow to the right and upward from the middle of the 720 x 384 picture.
    EXPECT_GT(std::stoi(right[1]), leftX);
    EXPECT_GT(std::stoi(right[2]), leftY);
    EXPECT_LT(leftX, 0);
    EXPECT_LT(leftY, 0);
    EXPECT_GT(std::stoi(right[1]), 0);
    EXPECT_GT(std::stoi(right[2]), 0);
    // The picture is 720 units wide and 384 high, so a point inside it lies within 360 and 192 of
    // the middle.
    EXPECT_GT(leftX, -360);
    EXPECT_GT(leftY, -192);
    EXPECT_LT(std::stoi(right[1]), 360);
    EXPECT_LT(std::stoi(right[2]), 192);
}

class WithoutGraphicsLibrary : public Graphics {
protected:
    // The copy without the library is made before the base class is constructed, so the session
    // gets a program that already lacks it.
    WithoutGraphicsLibrary() : Graphics(DistWithout("PLOTARA.DLL") + "VANTRO32.EXE") {}
};

TEST_F(WithoutGraphicsLibrary, PictureIsReportedOnceAndEachFieldIsRefused) {
    ASSERT_TRUE(session.signOn());
    TypeText(session.window(), "3");
    PressKey(session.window(), VK_RETURN);
    // Awaits the one message that is allowed and answers it, which lets the program go on to
    // record its error.
    const MessageBoxSeen box = session.program().expectMessageBox();
    EXPECT_EQ(box.text, "The graphics library could not be loaded, so host graphics cannot be shown.");
    const std::size_t error = offsetof(SessionControlBlock, screen.error);
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(error) == 756; }, "the data-stream error"));
    // Drawing again refuses the fields without a second message.
    ASSERT_TRUE(session.waitForRow(4, "Our logo", "the picture screen"));
    PressKey(session.window(), VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(error) == 756; }, "the error again"));
    // WaitFor has looked for unexpected message boxes on each pass as well, so a second message
    // fails the test even if it shows before this last look.
    EXPECT_FALSE(session.program().checkForMessageBox());
}

}  // namespace
}  // namespace vantro::system_test
