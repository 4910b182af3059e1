/*
 * Writes trace lines to a file in the temporary folder and reads the file back to check appending,
 * sharing, recovery from a failed open, and line length. The path reaches the trace code through
 * the settings file, so a test changes it by writing there. The file must be closed before its
 * contents are compared.
 */
#include "engine/win32/trace_file.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/frontend.h"
#include "engine/trace.h"
#include "shared/system_settings.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"

namespace vantro {
namespace {

class TraceFile : public testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        GetTempPath(MAX_PATH, folder);
        // GetTempPath ends the folder with a backslash, so file names are simply added.
        folder_ = folder;
        Settings().settingsFile = folder_ + "TRACE.INI";
        tracePath_ = folder_ + "TEST.TRC";
        // Lines are appended, so a file left by an earlier run would spoil the comparison.
        DeleteFile(tracePath_.c_str());
        UseTraceFile(tracePath_);
    }
    void TearDown() override {
        CloseTraceFile();
        Settings() = {};
    }

    void UseTraceFile(const std::string& path) const {
        IniSection(Settings().settingsFile, kSystemSection).write("Trace Filename", path);
    }

    std::string Contents() const {
        // Binary mode keeps each carriage return, which the expected strings contain.
        std::ifstream file(tracePath_, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string folder_;
    std::string tracePath_;
};

TEST_F(TraceFile, AppendsAcrossACloseAndLetsOthersReadButNotWrite) {
    TraceWrite("one\r\n");
    // The reader has to allow writing by others, because the trace file is already open for
    // writing.
    const OwnedHandle reader =
        OpenFileHandle(tracePath_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    const OwnedHandle writer =
        OpenFileHandle(tracePath_, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    EXPECT_TRUE(reader);
    EXPECT_FALSE(writer);

    CloseTraceFile();
    TraceWrite("two\r\n");
    CloseTraceFile();
    EXPECT_EQ(Contents(), "one\r\ntwo\r\n");
}

TEST_F(TraceFile, AFileThatCannotBeMadeIsTriedAgainAtTheNextLine) {
    UseTraceFile(folder_ + "NO-SUCH-FOLDER\\TEST.TRC");
    TraceWrite("lost\r\n");
    // The failed open is not remembered: the next line takes the path from the settings again. The
    // lost line is not written later.
    UseTraceFile(tracePath_);
    TraceWrite("kept\r\n");
    CloseTraceFile();
    EXPECT_EQ(Contents(), "kept\r\n");
}

TEST_F(TraceFile, AnOverlongLineIsCutToTheLineSize) {
    Settings().tracing = true;
    tprintf("%s\r\n", std::string(2000, 'x').c_str());
    tprintf("%s\r\n", std::string(501 - 2, 'y').c_str());
    CloseTraceFile();
    const std::string text = Contents();
    const std::size_t firstEnd = text.find("\r\n") + 2;
    // The cut line takes 511 bytes, its time and its line end included.
    EXPECT_EQ(firstEnd, 511u);
    // Eight characters of time, a space and 501 of text make 510 bytes, which still fit uncut.
    EXPECT_EQ(text.size() - firstEnd, 8 + 1 + 501u);
    EXPECT_THAT(text.substr(firstEnd), testing::MatchesRegex("..:..:.. y+\r\n"));
}

}  // namespace
}  // namespace vantro
