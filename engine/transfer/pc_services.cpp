#include "engine/transfer/pc_services.h"

#include <string>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/tn3270/keyboard.h"
#include "engine/tn3270/pass_through.h"
#include "engine/trace.h"
#include "engine/transfer/transfer.h"
#include "engine/translation.h"
#include "shared/features.h"
#include "shared/text.h"

namespace vantro {
namespace {

enum class Service : Byte { Print = 1, RunCommand = 2, Receive = 3, Send = 4 };

constexpr std::size_t kServiceByte = 4;
constexpr std::size_t kFlagsByte = 5;
constexpr std::size_t kTextStart = 6;
constexpr std::size_t kLongestText = 159;
// The command line comes in EBCDIC unless this flag says otherwise; the file names only when it is set.
constexpr Byte kCommandIsAscii = 0x01;
constexpr Byte kNamesAreEbcdic = 0x02;

std::string ServiceText(const Session& session, ByteView field, bool translate) {
    if (field.size() <= kTextStart) return {};
    std::string text;
    for (const Byte byte : field.subspan(kTextStart, std::min(field.size() - kTextStart, kLongestText))) {
        const Byte character = translate ? EbcdicToAscii(session, byte) : byte;
        if (character == 0) break;
        text.push_back(static_cast<char>(character));
    }
    return text;
}

// A request that the administrator has switched off, or that the user turns down, is refused.
bool MayRun(Session& session, Feature feature, UiStringId question, std::string_view subject) {
    if (IsDisabled(feature)) return false;
    if (!session.profile.confirmHostRequests) return true;
    return ConfirmHostRequest(session, question, subject) && !session.isClosed();
}

void Press(Session& session, FunctionCode code) {
    if (!session.isClosed()) RunKeyFunction(session, code, AfterAid::Return);
}

std::string PcFileName(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

void RunCommand(Session& session, const std::string& commandLine) {
    if (MayRun(session, Feature::RunProgram, UiStringId::HostAsksToRun, commandLine)) {
        if (IsTracing()) tprintf("[%i] Host runs \"%s\"\r\n", session.number(), commandLine.c_str());
        RunHostCommandLine(session, commandLine);
    }
    Press(session, FunctionCode::Enter);
}

void Receive(Session& session, const std::string& commandText) {
    if (!MayRun(session, Feature::Downloads, UiStringId::HostAsksToWrite, PcFileName(commandText))) {
        Press(session, FunctionCode::Enter);
        return;
    }
    const int result = RequestDownload(session, commandText);
    if (result == 2) Press(session, FunctionCode::Pf1);
    if (result == 0) Press(session, FunctionCode::Enter);
}

void Send(Session& session, const std::string& commandText) {
    if (!MayRun(session, Feature::Uploads, UiStringId::HostAsksToRead, PcFileName(commandText)) ||
        RequestUpload(session, commandText) == 0) {
        Press(session, FunctionCode::Enter);
    }
}

}  // namespace

void RunPcService(Session& session, ByteView field) {
    if (field.size() <= kServiceByte) return;
    const Byte flags = field.size() > kFlagsByte ? field[kFlagsByte] : 0;
    const ClosedSessionsKept keep;
    switch (static_cast<Service>(field[kServiceByte])) {
        case Service::Print: PrintHostPcData(session, field); break;
        case Service::RunCommand:
            RunCommand(session, ServiceText(session, field, !(flags & kCommandIsAscii)));
            break;
        case Service::Receive: Receive(session, ServiceText(session, field, flags & kNamesAreEbcdic)); break;
        case Service::Send: Send(session, ServiceText(session, field, flags & kNamesAreEbcdic)); break;
    }
}

}  // namespace vantro
