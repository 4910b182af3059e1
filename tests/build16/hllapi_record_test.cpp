#include "build16/hllapi_record.h"

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/translation.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/timer_window.h"

namespace vantro {
namespace {

TEST(HllapiRecord, PacksFarPointersAsOffsetThenSegmentAndTheSlotCountLast) {
    const HllapiRecord record{{0x0001, 0x0203}, {0x1110, 0x1312}, {0x2120, 0x2322}, {0x3130, 0x3332}, 26};
    EXPECT_THAT(PackHllapiRecord(record),
                testing::ElementsAre(0x01, 0x00, 0x03, 0x02, 0x10, 0x11, 0x12, 0x13, 0x20, 0x21, 0x22, 0x23,
                                     0x30, 0x31, 0x32, 0x33, 26, 0));
}

class TimingWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterTimerWindowClass(GetModuleHandle(nullptr)));
        ASSERT_TRUE(CreateTimerWindow(GetModuleHandle(nullptr)));
    }
    void TearDown() override {
        for (Session* session : AllSessions()) FreeSessionControlBlock(*session);
        FreeClosedSessions();
        DestroyTimerWindow();
        UnregisterTimerWindowClass(GetModuleHandle(nullptr));
    }
    LRESULT Ask(WPARAM signature, void* record) {
        return SendMessage(vantro::TimerWindow(), UM_PING, signature, reinterpret_cast<LPARAM>(record));
    }
};

TEST_F(TimingWindow, FillsTheRecordWithFarPointersToTheSessionsAndTheTranslateTable) {
    Session& first = *NewSessionControlBlock();
    first.block().header.taken = true;
    Session& second = *NewSessionControlBlock();
    second.block().header.taken = true;
    FreeSessionControlBlock(first);

    std::array<Byte, kHllapiRecordSize> bytes{};
    bytes.fill(0xEE);
    ASSERT_EQ(Ask(kHllapiSignature, bytes.data()), 0);
    const auto pointer = [&](std::size_t at) {
        return win3::FromFarPointer({static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8),
                                     static_cast<std::uint16_t>(bytes[at + 2] | bytes[at + 3] << 8)});
    };
    EXPECT_EQ(pointer(0), nullptr);
    EXPECT_EQ(pointer(8), GlobalTranslateTable().toEbcdic.data());
    EXPECT_EQ(pointer(12), GlobalTranslateTable().toAscii.data());
    EXPECT_EQ(bytes[16] | bytes[17] << 8, kMaxSessions);
    const auto* table = static_cast<const win3::FarPointer*>(pointer(4));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(win3::FromFarPointer(table[0]), nullptr) << "the closed session's slot is empty";
    EXPECT_EQ(win3::FromFarPointer(table[1]), &second.block());
}

TEST_F(TimingWindow, RefusesRequestsWithoutTheSignatureOrWithNoPlaceToWrite) {
    std::array<Byte, kHllapiRecordSize> bytes{};
    EXPECT_EQ(Ask(0, bytes.data()), 1);
    EXPECT_THAT(bytes, testing::Each(0));
    EXPECT_EQ(Ask(kHllapiSignature, nullptr), 1);
    EXPECT_EQ(Ask(kHllapiSignature, reinterpret_cast<void*>(std::uintptr_t{0x10})), 1);
    void* readOnly = VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READONLY);
    EXPECT_EQ(Ask(kHllapiSignature, readOnly), 1);
    VirtualFree(readOnly, 0, MEM_RELEASE);
}

void CALLBACK RecordClose(HWND window, UINT message, WPARAM, LPARAM, DWORD);
HWND closedWindow = nullptr;
UINT closeMessage = 0;
void CALLBACK RecordClose(HWND window, UINT message, WPARAM, LPARAM, DWORD) {
    closedWindow = window;
    closeMessage = message;
}

TEST_F(TimingWindow, CallsTheStoredCallbackWhenItGoesButNoAddressThatIsNoCode) {
    HWND timer = vantro::TimerWindow();
    EXPECT_EQ(SendMessage(timer, UM_SETHLLAPICALLBACK, 0, reinterpret_cast<LPARAM>(&RecordClose)), 0);
    DestroyTimerWindow();
    EXPECT_EQ(closedWindow, timer);
    EXPECT_EQ(closeMessage, Registered().systemClose);

    ASSERT_TRUE(CreateTimerWindow(GetModuleHandle(nullptr)));
    static int notCode = 0;
    SendMessage(vantro::TimerWindow(), UM_SETHLLAPICALLBACK, 0, reinterpret_cast<LPARAM>(&notCode));
    closedWindow = nullptr;
    DestroyTimerWindow();
    EXPECT_EQ(closedWindow, nullptr);
}

}  // namespace
}  // namespace vantro
