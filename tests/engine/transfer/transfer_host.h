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
