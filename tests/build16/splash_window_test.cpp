#include "build16/splash_window.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

#include "build16/bitmap_file.h"
#include "shared/win32/files.h"
#include "terminal/ui/variant.h"
#include "tests/build16/test_bitmaps.h"

namespace vantro {
namespace {

TEST(SplashPicture, SixteenColoursHaveTheirOwnPicture) {
    EXPECT_STREQ(SplashPictureName(4), "INTRO16.BMP");
    EXPECT_STREQ(SplashPictureName(7), "INTRO16.BMP");
    EXPECT_STREQ(SplashPictureName(8), "INTRO256.BMP");
    EXPECT_STREQ(SplashPictureName(32), "INTRO256.BMP");
}

// Both pictures beside the test program while a test runs, of a size that no window has by default.
class SplashWindowTest : public testing::Test {
protected:
    void SetUp() override {
        test::WriteFile(ProgramFolder() + "INTRO16.BMP", test::BitmapFile(400, 240, 4, 16));
        test::WriteFile(ProgramFolder() + "INTRO256.BMP", test::BitmapFile(400, 240, 8, 256));
        owner_ = CreateWindow("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroySplashWindow();
        DestroyWindow(owner_);
        for (const char* name : {"INTRO16.BMP", "INTRO256.BMP"})
            std::remove((ProgramFolder() + name).c_str());
    }

    HWND owner_ = nullptr;
};

TEST_F(SplashWindowTest, ShowsThePictureAtItsSizeCentredAndHoldsItsOwnerUntilClicked) {
    ASSERT_TRUE(CreateSplashWindow(owner_));
    HWND splash = SplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_EQ(GetWindow(splash, GW_OWNER), owner_);
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_NE(GetProp(splash, "BITMAP"), nullptr);

    RECT client{}, frame{};
    GetClientRect(splash, &client);
    GetWindowRect(splash, &frame);
    const std::optional<PackedBitmap> picture = ReadBitmapFile(ProgramFolder() + "INTRO256.BMP");
    ASSERT_TRUE(picture);
    EXPECT_EQ(client.right, picture->width());
    EXPECT_EQ(client.bottom, std::abs(picture->height()));
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);

    SendMessage(splash, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(SplashWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(SplashWindowTest, GoingAnyOtherWayGivesTheOwnerBack) {
    ASSERT_TRUE(CreateSplashWindow(owner_));
    DestroySplashWindow();
    EXPECT_EQ(SplashWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(SplashWindowTest, WithoutThePictureNoWindowIsShown) {
    for (const char* name : {"INTRO16.BMP", "INTRO256.BMP"}) std::remove((ProgramFolder() + name).c_str());
    EXPECT_FALSE(CreateSplashWindow(nullptr));
    EXPECT_EQ(SplashWindow(), nullptr);
    WNDCLASS windowClass{};
    EXPECT_FALSE(GetClassInfo(GetModuleHandle(nullptr), kSplashWindowClass, &windowClass));
}

TEST_F(SplashWindowTest, TheDialogFormShowsThePictureInPlaceOfTheTexts) {
    std::filesystem::copy_file(ProgramFolder() + "INTRO16.BMP", DialogPicturePath(),
                               std::filesystem::copy_options::overwrite_existing);
    const auto child = [&](const char* kind, int id) {
        return CreateWindow(kind, "text", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, owner_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    HWND ok = child("BUTTON", IDOK);
    HWND cancel = child("BUTTON", IDCANCEL);
    HWND title = child("STATIC", 101);
    HWND other = child("STATIC", 700);

    ASSERT_TRUE(InitDialogBitmap(owner_));
    RECT client{};
    GetClientRect(owner_, &client);
    EXPECT_EQ(client.right, 400 + 8);
    EXPECT_EQ(client.bottom, 240 + 8);
    RECT button{};
    GetWindowRect(ok, &button);
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(button.left, (client.right - 80) / 2);
    EXPECT_EQ(button.bottom, client.bottom - 10);
    EXPECT_FALSE(IsWindowVisible(cancel));
    EXPECT_FALSE(IsWindowVisible(title));
    EXPECT_TRUE(IsWindowVisible(other));

    FreeDialogBitmap(owner_);
    EXPECT_EQ(GetProp(owner_, "BITMAP"), nullptr);
    std::remove(DialogPicturePath().c_str());
    EXPECT_FALSE(InitDialogBitmap(owner_));
}

}  // namespace
}  // namespace vantro
