#include "terminal/window/menu_state.h"

#include <gmock/gmock.h>

#include "terminal/window/close_outcome.h"

namespace vantro {
namespace {

using testing::Contains;
using testing::Not;
using enum MenuCommandId;

TEST(MenuState, ItemsFollowTheClipboardSelectionScrollbackAndConnection) {
    const MenuFacts idle{.clipboardHasText = false};
    const std::vector<MenuItemState> states = MenuItemStates(idle);
    EXPECT_THAT(states, Contains(MenuItemState{Paste, false}));
    EXPECT_THAT(states, Contains(MenuItemState{Copy, false}));
    EXPECT_THAT(states, Contains(MenuItemState{PasteContinue, false}));
    EXPECT_THAT(MenuItemStates({.pasteContinues = true}), Contains(MenuItemState{PasteContinue, true}));
    EXPECT_THAT(states, Contains(MenuItemState{Connect, true}));
    EXPECT_THAT(states, Contains(MenuItemState{Disconnect, false}));
    EXPECT_THAT(states, Contains(MenuItemState{FontMaximize, true}));
    EXPECT_THAT(states, Not(Contains(testing::Field(&MenuItemState::command, Find))));

    // A clipboard that could not be opened leaves the paste items as they were.
    const MenuFacts vt{
        .hasSelection = true, .isVt = true, .scrollbackShown = true, .maximized = true, .connected = true};
    const std::vector<MenuItemState> vtStates = MenuItemStates(vt);
    EXPECT_THAT(vtStates, Not(Contains(testing::Field(&MenuItemState::command, Paste))));
    EXPECT_THAT(vtStates, Contains(MenuItemState{CopyAppend, true}));
    EXPECT_THAT(vtStates, Contains(MenuItemState{Collapse, true}));
    EXPECT_THAT(vtStates, Contains(MenuItemState{FontMaximize, false}));
    EXPECT_THAT(vtStates, Contains(MenuItemState{Connect, false}));

    const MenuFacts noSelection{.isVt = true, .scrollbackShown = true};
    EXPECT_THAT(MenuItemStates(noSelection), Contains(MenuItemState{Collapse, false}));
    EXPECT_THAT(MenuItemStates(noSelection), Contains(MenuItemState{Expand, true}));
}

TEST(MenuState, TheFirstSessionCanAlwaysBeStarted) {
    CurrentRestrictions().disabled.set(ToInt(Feature::StartSessions));
    CurrentRestrictions().disabled.set(ToInt(Feature::Copy));
    EXPECT_FALSE(CommandRefused(Feature::StartSessions, false));
    EXPECT_TRUE(CommandRefused(Feature::StartSessions, true));
    EXPECT_TRUE(CommandRefused(Feature::Copy, false));
    EXPECT_FALSE(CommandRefused(Feature::Paste, true));
    EXPECT_FALSE(CommandRefused(std::nullopt, true));
    CurrentRestrictions() = {};
}

TEST(CloseOutcome, TheReasonAndTheOnDisconnectActionDecideWhetherTheWindowStays) {
    using enum CloseOutcome;
    struct Case {
        CloseFacts facts;
        CloseOutcome outcome;
    };
    const Case cases[] = {
        {{.reason = CloseReason::User}, DestroyWindow},
        {{.reason = CloseReason::User, .startQueueRunning = true}, NextQueuedStart},
        {{.reason = CloseReason::DisconnectOnly}, KeepWindow},
        {{.reason = CloseReason::User, .windowDisabled = true}, KeepWindow},
        {{.reason = CloseReason::Host, .onDisconnect = DisconnectAction::KeepWindow}, KeepWindow},
        {{.reason = CloseReason::Host, .onDisconnect = DisconnectAction::CloseWindow}, DestroyWindow},
        {{.reason = CloseReason::Host, .onDisconnect = DisconnectAction::OfferNewSession}, OfferNewSession},
        {{.reason = CloseReason::Host,
          .onDisconnect = DisconnectAction::OfferNewSession,
          .anotherSessionExists = true},
         DestroyWindow},
        {{.reason = CloseReason::Host,
          .onDisconnect = DisconnectAction::OfferNewSession,
          .silentConnect = true},
         DestroyWindow},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(DecideClose(each.facts), each.outcome)
            << ToInt(each.facts.reason) << " " << ToInt(each.facts.onDisconnect);
    }
}

}  // namespace
}  // namespace vantro
