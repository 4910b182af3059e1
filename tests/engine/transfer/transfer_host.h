// A 3270 session with a transfer under way, in a folder of its own for the PC files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/session_table.h"
#include "engine/tn3270/inbound.h"
#include "engine/transfer/cut.h"
#include "engine/transfer/transfer.h"
#include "shared/text.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {

inline Bytes AsciiBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteFile(const std::string& name, std::string_view contents) {
    std::ofstream(name, std::ios::binary) << contents;
}

// The code table as the language library holds it: the bytes that the codes show in sub-table 0, the
// others after them in their order.
inline Bytes CutCodeTable() {
    const std::string_view shown = "abcdefghijklmnopqrstuvwxyz&-.,:+ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    std::vector<Byte> order(shown.begin(), shown.end());
    for (int byte = 0; byte < 256; ++byte) {
        if (shown.find(static_cast<char>(byte)) == std::string_view::npos)
            order.push_back(static_cast<Byte>(byte));
    }
    Bytes table(1536);
    for (std::size_t place = 0; place < 256; ++place) {
        const Byte byte = order[place];
        const Byte code = CutCode(static_cast<int>(place % 64));
        table[byte] = static_cast<Byte>(place / 64);
        table[256 + byte] = code;
        table[512 + 256 * (place / 64) + code] = byte;
    }
    return table;
}

// The files of the folder, for a test that no temporary file stays behind.
inline std::vector<std::string> FolderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// PC file names are upper-cased when a transfer starts, so the tests use names without a folder.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("transfer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        for (Session* session : AllSessions()) {
            if (session->isTransferring()) EndTransfer(*session, completion::kCancelled);
        }
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(folder_);
    }

    Session& Start3270(XferHostType host = XferHostType::Tso) {
        Profile profile = DefaultProfile(SessionType::Terminal3270);
        profile.xferHostType = host;
        session_ = &StartSession(profile);
        return *session_;
    }

    // Starts a dialog transfer with the options given and takes the command record off the wire.
    int Begin(TransferDirection direction, std::string_view pcFile, std::string_view hostFile,
              TransferOptions options = {}) {
        Session& session = *session_;
        SessionTransferOptions(session) = options;
        StoreText(session.block().transfer.pcFileName, pcFile);
        StoreText(session.block().transfer.hostFileName, hostFile);
        RequestDialogTransfer(session, direction);
        const int result =
            direction == TransferDirection::Send ? StartUpload(session) : StartDownload(session);
        TakeSentRecords();
        return result;
    }

    Session* session_ = nullptr;

private:
    std::filesystem::path home_;
    std::filesystem::path folder_;
};

}  // namespace vantro::test
