// Copying with LZ expansion, making folders, and telling the source folder from others.
#include "installer/install_copy.h"

#include <gmock/gmock.h>

#include "installer/installer_window.h"
#include "shared/text.h"
#include "shared/win32/files.h"

namespace vantro::installer {
namespace {

// "Host sessions, host sessions, host sessions all day long.\r\n", compressed with literals and references.
constexpr Byte kCompressed[] = {
    0x53, 0x5a, 0x44, 0x44, 0x88, 0xf0, 0x27, 0x33, 0x41, 0x54, 0x3b, 0x00, 0x00, 0x00,
    0xff, 0x48, 0x6f, 0x73, 0x74, 0x20, 0x73, 0x65, 0x73, 0xff, 0x73, 0x69, 0x6f, 0x6e,
    0x73, 0x2c, 0x20, 0x68, 0xfc, 0xf1, 0xff, 0x03, 0x06, 0x20, 0x61, 0x6c, 0x6c, 0x20,
    0x64, 0xff, 0x61, 0x79, 0x20, 0x6c, 0x6f, 0x6e, 0x67, 0x2e, 0x03, 0x0d, 0x0a,
};
constexpr char kExpanded[] = "Host sessions, host sessions, host sessions all day long.\r\n";

// A folder under the temporary path for the files of one test. Its name holds the process number,
// so test programs running at the same time do not meet. Tests within one process share it, which
// is why a folder that is already there is no error.
class Folder {
public:
    Folder() {
        char temp[MAX_PATH];
        GetTempPath(MAX_PATH, temp);
        // No separator is needed after the first part, because GetTempPath returns a path that
        // ends in a backslash.
        path_ = Format("%sinstall_copy_%lu", temp, GetCurrentProcessId());
        CreateDirectory(path_.c_str(), nullptr);
    }
    ~Folder() {
        for (const std::string& file : written_) DeleteFile(file.c_str());
    }
    // Notes the name for deletion even if the file is never made, so tests pass their targets
    // through here too. A name noted twice does no harm: the second DeleteFile just fails.
    std::string file(std::string_view name) {
        written_.push_back(path_ + "\\" + std::string(name));
        return written_.back();
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void write(std::string_view name, ByteView bytes) { ASSERT_TRUE(ReplaceFileContents(file(name), bytes)); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> written_;
};

// A missing file gives "(missing)" and an empty one "", so a copy that made no file cannot pass
// for a copy of an empty file.
std::string Contents(const std::string& path) {
    const std::optional<Bytes> bytes = ReadWholeFile(path, 1 << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

TEST(LzCopyFile, ExpandsCompressedFilesCopiesPlainAndEmptyOnesAndOverwrites) {
    Folder folder;
    folder.write("SAMPLE.TX_", kCompressed);
    folder.write("PLAIN.TXT", AsBytes(std::string_view("as it is")));
    folder.write("EMPTY.TXT", {});
    folder.write("OLD.TXT", AsBytes(std::string_view("an older and longer text")));

    EXPECT_TRUE(LzCopyFile(folder.file("SAMPLE.TX_"), folder.file("SAMPLE.TXT")));
    EXPECT_EQ(Contents(folder.file("SAMPLE.TXT")), kExpanded);
    // The new text is shorter than the old one, so bytes left over from the old file would show at
    // the end.
    EXPECT_TRUE(LzCopyFile(folder.file("PLAIN.TXT"), folder.file("OLD.TXT")));
    EXPECT_EQ(Contents(folder.file("OLD.TXT")), "as it is");
    EXPECT_TRUE(LzCopyFile(folder.file("EMPTY.TXT"), folder.file("EMPTY2.TXT")));
    EXPECT_EQ(Contents(folder.file("EMPTY2.TXT")), "");

    // One file under two spellings is copied already.
    EXPECT_TRUE(LzCopyFile(folder.file("PLAIN.TXT"), ToUpper(folder.file("PLAIN.TXT"))));
    EXPECT_EQ(Contents(folder.file("PLAIN.TXT")), "as it is");
    EXPECT_FALSE(LzCopyFile(folder.file("MISSING.TXT"), folder.file("NEW.TXT")));

    // Paths longer than the old 128-character limit of file names.
    const std::string longName = std::string(150, 'L') + ".TXT";
    EXPECT_TRUE(LzCopyFile(folder.file("SAMPLE.TX_"), folder.file(longName)));
    EXPECT_EQ(Contents(folder.file(longName)), kExpanded);
}

TEST(MakeDirTree, MakesAFolderWithItsParentsAndTakesOneThatIsThere) {
    Folder folder;
    const std::string deep = folder.path() + "\\one\\two\\three";
    EXPECT_TRUE(MakeDirTree(deep));
    // The folder exists by now, and the path ends in a backslash. Neither may turn the result into
    // a failure.
    EXPECT_TRUE(MakeDirTree(deep + "\\"));
    EXPECT_NE(GetFileAttributes(deep.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // RemoveDirectory takes only empty folders, so the deepest goes first.
    RemoveDirectory(deep.c_str());
    RemoveDirectory((folder.path() + "\\one\\two").c_str());
    RemoveDirectory((folder.path() + "\\one").c_str());
}

// A destination is inside if it equals the source or goes on after a separator, whatever the case,
// the kind of slash or a final backslash. Comparing beginnings alone would put DISK10 inside
// DISK1.
TEST(IsOutsideSource, RefusesTheSourceFolderAndWhatLiesInItButNothingThatMerelyBeginsLikeIt) {
    struct Case {
        const char* destination;
        const char* source;
        bool outside;
    };
    const Case cases[] = {
        {"C:\\DISKS\\DISK1", "C:\\DISKS\\DISK1\\", false},
        {"c:\\disks\\disk1\\", "C:\\DISKS\\DISK1\\", false},
        {"C:\\DISKS\\DISK1\\VANTRO", "C:\\DISKS\\DISK1\\", false},
        {"C:\\DISKS\\DISK10", "C:\\DISKS\\DISK1\\", true},
        {"C:\\DISKS\\DISK1.OLD", "C:\\DISKS\\DISK1\\", true},
        {"C:\\VANTRO", "A:\\", true},
        {"A:\\VANTRO", "A:\\", false},
        {"C:/DISKS/DISK1", "C:\\DISKS\\DISK1\\", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(IsOutsideSource(each.destination, each.source), each.outside)
            << each.destination << " from " << each.source;
    }
}

// The 32-bit installer is wanted from version 3.50 on, or at any version when the system names
// itself Windows_NT.
TEST(WantsPlacer32, NewerSystemsRunThe32BitInstaller) {
    struct Case {
        const char* os;
        int major, minor;
        bool wanted;
    };
    const Case cases[] = {
        {"", 3, 10, false}, {"", 3, 11, false}, {"", 3, 49, false},          {"", 3, 50, true},
        {"", 3, 95, true},  {"", 4, 0, true},   {"Windows_NT", 3, 10, true},
    };
    for (const Case& each : cases) {
        // MAKEWORD puts the major number into the low byte, so the words do not sort like
        // versions: 4.0 is 0x0004 and 3.10 is 0x0A03. Major and minor have to be taken apart
        // before they are compared.
        EXPECT_EQ(WantsPlacer32(each.os, MAKEWORD(each.major, each.minor)), each.wanted)
            << each.os << " " << each.major << "." << each.minor;
    }
}

}  // namespace
}  // namespace vantro::installer
