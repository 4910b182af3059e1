/*
 * Drives file transfers of a 3270 session from the request to the completion code, without a real
 * host. Names and options go into the session's transfer block, by a dialog start or by a command
 * text, and the start builds the IND$FILE command from them, types it on the screen and sends
 * Enter. Results are read from return values, the completion code, the sent records and what
 * Recorded() has gathered from the front end. That record grows during a test, so a test that
 * provokes a second failure clears it first. Begin works on the session that Start3270 stored, so
 * Start3270 has to run before it.
 */
#include <gtest/gtest.h>

#include "engine/session_table.h"
#include "tests/engine/transfer/transfer_host.h"

namespace vantro::test {
namespace {

// The command is compared blank for blank. Cms and Cics put the options in parentheses, Tso writes
// them straight after the file name. When a Cms command has no options at all the parentheses go
// too, as in "IND$FILE GET A B A".
TEST_F(TransferTest, CommandFollowsTheHostType) {
    const struct {
        XferHostType host;
        TransferDirection direction;
        const char* hostFile;
        // Members left out keep their defaults: an empty initializer yields ASCII CRLF, so text
        // conversion has to be switched off explicitly.
        TransferOptions options;
        // Typed by the user and put after the generated options, so "binary" follows APPEND in the
        // Cics case.
        const char* freeOptions;
        const char* command;
    } cases[] = {
        {XferHostType::Cms,
         TransferDirection::Receive,
         "PROFILE EXEC A",
         {},
         "",
         "IND$FILE GET PROFILE EXEC A ( ASCII CRLF  )"},
        {XferHostType::Tso,
         TransferDirection::Send,
         "USER.DATA",
         {.recordFormat = RecordFormat::Variable, .lrecl = 132},
         "",
         "IND$FILE PUT USER.DATA ASCII CRLF RECFM(V) LRECL(132) "},
        {XferHostType::Cms,
         TransferDirection::Send,
         "A B A",
         {.ascii = false, .crlf = false, .recordFormat = RecordFormat::Fixed, .lrecl = 80, .blockSize = 800},
         "",
         "IND$FILE PUT A B A ( RECFM F LRECL 80 BLKSIZE 800  )"},
        {XferHostType::Cms,
         TransferDirection::Receive,
         "A B A",
         {.ascii = false, .crlf = false},
         "",
         "IND$FILE GET A B A"},
        {XferHostType::Tso,
         TransferDirection::Receive,
         "X",
         {.ascii = false, .crlf = false},
         "",
         "IND$FILE GET X "},
        {XferHostType::Cics,
         TransferDirection::Send,
         "X",
         {.ascii = true, .crlf = false, .append = true},
         "binary",
         "IND$FILE PUT X ( ASCII  APPEND binary )"},
        // Append is a host option only for a send.
        {XferHostType::Tso,
         TransferDirection::Receive,
         "X",
         {.crlf = false, .append = true},
         "",
         "IND$FILE GET X ASCII "},
    };
    // The host type enters through the profile, so Start3270 runs for each case, and the options
    // and names are stored after it.
    for (const auto& each : cases) {
        Session& session = Start3270(each.host);
        SessionTransferOptions(session) = each.options;
        StoreText(session.block().transfer.hostFileName, each.hostFile);
        StoreText(session.block().transfer.options, each.freeOptions);
        EXPECT_EQ(BuildTransferCommand(session, each.direction), each.command) << each.command;
    }
}

// An empty command is how BuildTransferCommand reports that the text is too long. "IND$FILE PUT ",
// 120 characters of name and 50 of options already make 183, before ASCII and CRLF are counted.
TEST_F(TransferTest, CommandThatDoesNotFitIsNotTyped) {
    Session& session = Start3270(XferHostType::Tso);
    StoreText(session.block().transfer.hostFileName, std::string(120, 'H'));
    StoreText(session.block().transfer.options, std::string(50, 'O'));
    EXPECT_EQ(BuildTransferCommand(session, TransferDirection::Send), "");
    // The source has to exist, or the start would fail earlier with text 44 and kFailed instead of
    // kSendFailed.
    WriteFile("SOURCE.TXT", "data");
    EXPECT_EQ(Begin(TransferDirection::Send, "SOURCE.TXT", std::string(120, 'H')), 1);
    EXPECT_EQ(TransferCompletionCode(session), completion::kSendFailed);
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 45"});
    EXPECT_FALSE(session.isTransferring());
}

// In a receive, append and norepl concern the PC file, so they are blanked out of the host
// command, not cut: "append norepl" and the blanks around it leave 15 blanks between ASCII and
// CRLF. Append survives as a flag in the session's options.
TEST_F(TransferTest, ReceiveRequestDropsAppendAndNorepl) {
    Session& session = Start3270();
    EXPECT_EQ(RequestDownload(session, "NEW.TXT user.data ascii append norepl crlf"), 1);
    EXPECT_EQ(Recorded().transferStarts, std::vector{TransferDirection::Receive});
    EXPECT_TRUE(SessionTransferOptions(session).append);
    EXPECT_TRUE(SessionTransferOptions(session).ascii);
    EXPECT_EQ(BuildTransferCommand(session, TransferDirection::Receive),
              "IND$FILE GET USER.DATA ASCII               CRLF");

    // Result 2 marks a PC file that exists while norepl forbids replacing it; without norepl the
    // same request is accepted with 1.
    WriteFile("OLD.TXT", "mine");
    EXPECT_EQ(RequestDownload(session, "OLD.TXT user.data norepl"), 2);
    EXPECT_EQ(RequestDownload(session, "OLD.TXT user.data"), 1);
}

// In a send the two words are meant for the host: they stay in the command as typed, and the
// append flag stays off.
TEST_F(TransferTest, SendRequestNeedsAReadableFileAndKeepsHostOptions) {
    Session& session = Start3270();
    EXPECT_EQ(RequestUpload(session, "MISSING.TXT user.data"), 0);
    WriteFile("THERE.TXT", "x");
    EXPECT_EQ(RequestUpload(session, "THERE.TXT user.data append norepl"), 1);
    EXPECT_FALSE(SessionTransferOptions(session).append);
    EXPECT_EQ(BuildTransferCommand(session, TransferDirection::Send), "IND$FILE PUT user.data append norepl");

    EXPECT_EQ(RequestUpload(session, std::string(90, 'P') + " host"), 0);
    // THERE.TXT exists and was accepted above, so this 0 is due to the session not being a 3270
    // one.
    Session& vt = StartSession(SessionType::TerminalTelnet);
    EXPECT_EQ(RequestUpload(vt, "THERE.TXT user.data"), 0);
}

TEST_F(TransferTest, StartTypesTheCommandAndSendsEnter) {
    Session& session = Start3270();
    StoreText(session.block().transfer.pcFileName, "in.txt");
    StoreText(session.block().transfer.hostFileName, "user.data");
    RequestDialogTransfer(session, TransferDirection::Receive);
    // Here 0 means started, unlike the request functions, where 0 is a refusal. The start also
    // upper-cases both names, which is why they are stored in lower case above.
    ASSERT_EQ(StartDownload(session), 0);
    EXPECT_EQ(FieldText(session.block().transfer.pcFileName), "IN.TXT");
    // The typed command is 29 characters long, counting the blank after ASCII.
    EXPECT_EQ(ScreenText(session, 0, 29), "IND$FILE GET USER.DATA ASCII ");
    const std::vector<Bytes> sent = TakeSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // A record from the terminal begins with the key that sent it.
    EXPECT_EQ(sent[0][0], aid::kEnter);
    EXPECT_TRUE(session.isTransferring());
    EXPECT_EQ(Recorded().transferDialogsOpen, 1);
    EXPECT_EQ(TransferCompletionCode(session), completion::kRunning);
}

TEST_F(TransferTest, StartActionRunsFirstAndTheStartWaitsForTheHost) {
    Session& session = Start3270();
    session.profile.xferStartAction = XferStartAction::Clear;
    StoreText(session.block().transfer.pcFileName, "NEW.TXT");
    StoreText(session.block().transfer.hostFileName, "DATA");
    // Clear locks the keyboard until the host writes. This Erase/Write, whose control character C2
    // restores the keyboard, arrives during the wait and has to be set up before the action runs.
    Recorded().duringWait = [&session] { Feed(session, "F5 C2"); };
    RunXferStartAction(session, TransferDirection::Receive);
    const std::vector<Bytes> sent = TakeSentRecords();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], aid::kClear);
    EXPECT_EQ(sent[1][0], aid::kEnter);
    EXPECT_TRUE(session.isTransferring());
}

TEST_F(TransferTest, OnlyOneTransferRunsAtATime) {
    Session& first = Start3270();
    ASSERT_EQ(Begin(TransferDirection::Receive, "ONE.TXT", "ONE"), 0);
    EXPECT_EQ(StartDownload(first), 1);
    // Taken straight from the session table, so that the first session and its transfer stay in
    // place beside it. The profile is copied before ApplyTerminalModel.
    Session& second = *NewSessionControlBlock();
    second.profile = first.profile;
    ApplyTerminalModel(second);
    second.block().header.taken = true;
    EXPECT_EQ(StartUpload(second), 1);
    EXPECT_EQ(FolderFiles().size(), 1u);  // the first one's temporary file only

    // A command text, from either session, leaves the running transfer as it is and posts nothing.
    WriteFile("THERE.TXT", "x");
    // Cleared so that the check below sees only what the command texts post.
    Recorded().transferStarts.clear();
    for (Session* each : {&first, &second}) {
        EXPECT_EQ(RequestUpload(*each, "THERE.TXT other"), 0);
        EXPECT_EQ(RequestDownload(*each, "THERE.TXT other"), 0);
    }
    EXPECT_TRUE(Recorded().transferStarts.empty());
    EXPECT_EQ(FieldText(first.block().transfer.pcFileName), "ONE.TXT");
    EXPECT_EQ(FieldText(first.block().transfer.hostFileName), "ONE");
}

TEST_F(TransferTest, FailuresToStartAreReported) {
    Session& session = Start3270();
    EXPECT_EQ(Begin(TransferDirection::Send, "NONE.TXT", "X"), 1);
    EXPECT_EQ(TransferCompletionCode(session), completion::kFailed);
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 44"});

    Recorded().messages.clear();
    // The PC file is no obstacle this time: with the keyboard locked the command cannot be typed,
    // which gives text 45 in place of 44.
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(Begin(TransferDirection::Receive, "NEW.TXT", "X"), 1);
    EXPECT_EQ(TransferCompletionCode(session), completion::kFailed);
    EXPECT_EQ(Recorded().messages, std::vector<std::string>{"text 45"});
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_GE(Recorded().transferMenuEnables, 2);
}

// The first cancel only sets the completion code and marks the view finished; the session still
// counts as transferring. The second one ends the transfer, closes the dialog, allows screen
// updates again and removes the temporary file. The completion is recorded once.
TEST_F(TransferTest, CancelTwiceFirstAsksThenCloses) {
    Session& session = Start3270();
    ASSERT_EQ(Begin(TransferDirection::Receive, "NEW.TXT", "X"), 0);
    EXPECT_FALSE(session.updatesAllowed());
    CancelTransfer(session);
    EXPECT_TRUE(session.isTransferring());
    EXPECT_EQ(TransferCompletionCode(session), completion::kCancelled);
    EXPECT_TRUE(Recorded().transferView.finished);
    CancelTransfer(session);
    EXPECT_FALSE(session.isTransferring());
    EXPECT_TRUE(session.updatesAllowed());
    EXPECT_EQ(Recorded().transferDialogsOpen, 0);
    EXPECT_EQ(Recorded().transferCompletions, std::vector<int>{completion::kCancelled});
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(TransferTest, StartPromptIsAnsweredOnce) {
    Session& session = Start3270(XferHostType::Tso);
    ASSERT_EQ(Begin(TransferDirection::Receive, "NEW.TXT", "X"), 0);
    // Buffer address 40 40 is position 0. Begin has already taken the command record, so the next
    // record is the answer to the prompt, and 7D is Enter.
    Feed(session, "F5 C3 11 40 40 '***'");
    EXPECT_EQ(SentRecord().substr(0, 2), "7D");
    Feed(session, "F5 C3 11 40 40 '***'");
    EXPECT_EQ(TakeSentRecords().size(), 0u);

    Session& cms = Start3270(XferHostType::Cms);
    ASSERT_EQ(Begin(TransferDirection::Receive, "NEW2.TXT", "X"), 0);
    // Address 5C F0 is 28 * 64 + 48 = 1840, the start of the last row of a 24 by 80 screen. The
    // answer 6E is PA2, not Enter.
    Feed(cms, "F5 C3 11 5C F0 'More...'");
    EXPECT_EQ(SentRecord().substr(0, 2), "6E");
}

TEST_F(TransferTest, HostSystemNames) {
    Session& session = Start3270(XferHostType::Cms);
    EXPECT_TRUE(SetXferHostSystem(session, "music"));
    EXPECT_EQ(GetXferHostSystem(session), "TSO/MUSIC");
    EXPECT_TRUE(SetXferHostSystem(session, "Cics"));
    EXPECT_EQ(GetXferHostSystem(session), "CICS");
    // An unknown name is refused and leaves the earlier choice in force.
    EXPECT_FALSE(SetXferHostSystem(session, "VSE"));
    EXPECT_EQ(GetXferHostSystem(session), "CICS");
}

}  // namespace
}  // namespace vantro::test
