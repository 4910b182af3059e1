#include <windows.h>

#include <gmock/gmock.h>

#include <vector>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "shared/key_functions.h"
#include "shared/menu_command_id.h"
#include "shared/system_settings.h"
#include "terminal/shortcuts/macro_recorder.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

using testing::HasSubstr;
using testing::Not;
using K = MacroEventKind;
using T = SessionType;

constexpr char kDate[] = "Tue Dec 29 13:05:00 2026\n";

MacroEvent Char(char character) {
    return {K::Character, static_cast<std::int16_t>(static_cast<Byte>(character))};
}

MacroEvent Function(FunctionCode code) {
    return {K::Function, static_cast<std::int16_t>(ToInt(code))};
}

std::vector<MacroEvent> Typed(std::string_view text) {
    std::vector<MacroEvent> events;
    for (const char character : text) events.push_back(Char(character));
    return events;
}

// The part of the macro after its fixed beginning.
std::string Body(std::span<const MacroEvent> events, T terminal = T::Terminal3270) {
    const std::string text = FormatRecordedMacro(events, terminal, "C:\\M\\LOGON.SCB", kDate);
    const std::string start = "milliseconds\r\n\r\n";
    return text.substr(text.find(start) + start.size());
}

TEST(MacroSource, TypingAndEnterAndTheWaitForTheHostMakeAMacro) {
    std::vector<MacroEvent> events = Typed("abc");
    events.push_back(Function(FunctionCode::Enter));
    events.push_back({K::Wait, 0});
    EXPECT_EQ(FormatRecordedMacro(events, T::Terminal3270, "C:\\M\\LOGON.SCB", kDate),
              "'----------------------------------------------------------------------\r\n"
              "' This macro was created by the macro recorder.\r\n"
              "' Macro File: C:\\M\\LOGON.SCB\r\n"
              "' Date: Tue Dec 29 13:05:00 2026\n"
              "'----------------------------------------------------------------------\r\n"
              "\r\n"
              "Sub Main\r\n"
              "  Dim iIdleTime\r\n"
              "\r\n"
              "  iIdleTime = 2000    ' Idle time set to 2000 milliseconds\r\n"
              "\r\n"
              "  CurrentHost.Keys( \"abc\" )\r\n"
              "  CurrentHost.RunCmd( \"Enter\" )\r\n"
              "  CurrentHost.WaitIdle( iIdleTime )\r\n"
              "End Sub\r\n");
}

TEST(MacroSource, CharactersAreWrittenAsEachTerminalsKeysReadsThem) {
    struct Case {
        T terminal;
        std::string typed;
        std::string keys;
    } const cases[] = {
        {T::Terminal3270, "a@b\"c", "a@@b\"\"c"},
        {T::Terminal5250, "@", "@@"},
        {T::TerminalTelnet, "ls\r\x1b^\\@\"", "ls^M\\e^^\\\\@\"\""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Body(Typed(each.typed), each.terminal),
                  "  CurrentHost.Keys( \"" + each.keys + "\" )\r\nEnd Sub\r\n");
    }
}

TEST(MacroSource, TheRecordersOwnCommandsAndNamelessCodesWriteNothing) {
    const std::vector<MacroEvent> events = {
        Function(CommandCode(MenuCommandId::MacroRecord)),
        Function(CommandCode(MenuCommandId::MacroPauseRecording)),
        Function(CommandCode(MenuCommandId::MacroEndRecording)),
        {K::Function, 3999},
        {K::QuickKey, -4000},
        Function(CommandCode(MenuCommandId::PrintScreen)),
    };
    EXPECT_EQ(Body(events), "  CurrentHost.RunCmd( \"Print-Screen-Dlg\" )\r\nEnd Sub\r\n");
}

TEST(MacroSource, QuickKeysAreWrittenByName) {
    const FunctionCode logon = ProgramQuickKeyNames().add("Log \"on\"", QuickKeyKind::QuickKey);
    const std::vector<MacroEvent> events = {{K::QuickKey, static_cast<std::int16_t>(ToInt(logon))}};
    EXPECT_EQ(Body(events), "  CurrentHost.RunQuickKey( \"Log \"\"on\"\"\" )\r\nEnd Sub\r\n");
}

// A long run of typing is one piece of output, written whole.
TEST(MacroSource, ALongRunOfTypingIsWrittenWhole) {
    const std::string typed(3000, 'x');
    EXPECT_EQ(Body(Typed(typed)), "  CurrentHost.Keys( \"" + typed + "\" )\r\nEnd Sub\r\n");
    std::string out = "a";
    mrprintf(out, "%s|%d", std::string(1000, 'y').c_str(), 7);
    EXPECT_EQ(out, "a" + std::string(1000, 'y') + "|7");
}

class MacroRecorderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        ASSERT_TRUE(LoadNlsLibrary());
    }
    void SetUp() override {
        session_ = NewSessionControlBlock();
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        ResetMacroRecorder(*session_);
        FreeSessionControlBlock(*session_);
        FreeClosedSessions();
    }

    Session* session_ = nullptr;
};

TEST_F(MacroRecorderTest, RecordsOnlyBetweenStartAndEndAndNotWhilePaused) {
    Session& session = *session_;
    RecordKeyFunction(session, FunctionCode::Enter);
    StartMacroRecorder(session);
    RecordKeyFunction(session, CharacterCode('a'));
    PauseMacroRecorder(session, true);
    EXPECT_TRUE(MacroRecorderPaused(session));
    RecordKeyFunction(session, CharacterCode('b'));
    RecordMacroWait(session);
    PauseMacroRecorder(session, false);
    EXPECT_FALSE(MacroRecorderPaused(session));
    RecordKeyFunction(session, CharacterCode('c'));
    RecordMacroWait(session);
    EXPECT_EQ(RecordedEventCount(session), 3u);
    ResetMacroRecorder(session);
    RecordKeyFunction(session, CharacterCode('d'));
    EXPECT_EQ(RecordedEventCount(session), 0u);
}

// Characters, key functions and quick-keys come from the keys; menu commands only from the menu, so that
// a key that runs a menu command is noted once; macro files are not recorded.
TEST_F(MacroRecorderTest, NotesEachKindOnce) {
    Session& session = *session_;
    StartMacroRecorder(session);
    RecordKeyFunction(session, CommandCode(MenuCommandId::PrintScreen));
    RecordMenuCommand(session, ToInt(MenuCommandId::PrintScreen));
    RecordKeyFunction(session, static_cast<FunctionCode>(kFirstMacroCode));
    RecordKeyFunction(session, static_cast<FunctionCode>(-4096));
    RecordKeyFunction(session, static_cast<FunctionCode>(-1));
    RecordKeyFunction(session, FunctionCode::Tab);
    EXPECT_EQ(RecordedEventCount(session), 3u);
}

TEST_F(MacroRecorderTest, KeepsMoreThanTheFirstBufferHolds) {
    Session& session = *session_;
    StartMacroRecorder(session);
    for (int count = 0; count < 8500; ++count) RecordKeyFunction(session, CharacterCode('a' + count % 26));
    EXPECT_EQ(RecordedEventCount(session), 8500u);
}

}  // namespace
}  // namespace vantro
