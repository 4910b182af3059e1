#include "build16/menu_help.h"

#include <gmock/gmock.h>

#include "shared/enums.h"
#include "shared/menu_command_id.h"

namespace vantro {
namespace {

class MenuHelp : public testing::Test {
protected:
    void SetUp() override {
        bar_ = CreateMenu();
        for (int top = 0; top < 3; ++top) {
            HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, 4001 + top, "Command");
            AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "More");
            AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Menu");
        }
        window_ =
            CreateWindow("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, bar_, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }

    std::vector<MSG> posted() {
        std::vector<MSG> messages;
        MSG message;
        while (PeekMessage(&message, window_, 0, 0, PM_REMOVE)) messages.push_back(message);
        return messages;
    }

    HMENU bar_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(MenuHelp, APopupsTopicCountsFromItsPlaceInTheMenuBar) {
    EXPECT_EQ(PopupHelpContext(bar_, {0, MF_POPUP, bar_}), 1000);
    EXPECT_EQ(PopupHelpContext(bar_, {2, MF_POPUP, bar_}), 3000);
    EXPECT_EQ(PopupHelpContext(bar_, {1, MF_POPUP, GetSubMenu(bar_, 0)}), (0 + 1 + 101) * 10);
    EXPECT_EQ(PopupHelpContext(bar_, {1, MF_POPUP, GetSubMenu(bar_, 2)}), (200 + 1 + 101) * 10);
    EXPECT_EQ(PopupHelpContext(bar_, {4001, 0, GetSubMenu(bar_, 0)}), std::nullopt);
    EXPECT_EQ(PopupHelpContext(bar_, {7, MF_POPUP, bar_}), std::nullopt);
}

TEST_F(MenuHelp, ACommandClosesTheMenuAndComesBackAsAHelpRequest) {
    HelpForMenuItem(window_, {4002, 0, GetSubMenu(bar_, 1)});
    EXPECT_TRUE(MenuHelpRequested());
    const std::vector<MSG> messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(VK_RETURN));

    // The help menu's own commands run as they are.
    HelpForCommand(window_, ToInt(MenuCommandId::HelpContents));
    EXPECT_FALSE(MenuHelpRequested());
    const std::vector<MSG> run = posted();
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(run[0].wParam, static_cast<WPARAM>(MenuCommandId::HelpContents));
}

TEST_F(MenuHelp, NothingRemembered) {
    HelpForMenuItem(window_, {});
    EXPECT_FALSE(MenuHelpRequested());
    EXPECT_THAT(posted(), testing::IsEmpty());
}

}  // namespace
}  // namespace vantro
