#include "engine/vt/vt_reports.h"

#include <algorithm>
#include <cstdio>

#include "engine/frontend.h"
#include "engine/telnet/send.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_state.h"
#include "shared/control_string.h"

namespace vantro {
namespace {

using enum VtCode;
namespace mode = vt_mode;
namespace rendition = vt_rendition;

constexpr Byte kEscape = 27;

enum class ModeState { Unknown = 0, Set = 1, Reset = 2, PermanentlyReset = 4 };

VtTerminalType TypeOf(Session& session) {
    return session.block().vt.terminalType;
}

bool Has(Session& session, std::uint32_t bit) {
    return (VtStateOf(session).mode & bit) != 0;
}

std::string Format(const char* format, auto... values) {
    char text[128];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text,
                       static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

std::string Csi(Session& session) {
    return VtIntroducer(session, kVtCsi);
}

std::string Dcs(Session& session) {
    return VtIntroducer(session, kVtDcs);
}

std::string St(Session& session) {
    return VtIntroducer(session, kVtSt);
}

ModeState State(bool on) {
    return on ? ModeState::Set : ModeState::Reset;
}

ModeState AnsiMode(Session& session, int number) {
    switch (number) {
        case 2: return State(Has(session, mode::kKeyboardLocked));
        case 3: return State(Has(session, mode::kDisplayControls));
        case 4: return State(Has(session, mode::kInsert));
        case 12: return State(!session.block().vt.localEcho);
        case 20: return State(Has(session, mode::kNewLine));
        default: return ModeState::PermanentlyReset;
    }
}

ModeState DecMode(Session& session, int number) {
    const VtState& state = VtStateOf(session);
    switch (number) {
        case 1: return State(state.cursorKeyApplication);
        case 2: return ModeState::Set;
        case 3: return State(session.columns() == 132);
        case 4: return State(state.smoothScroll);
        case 6: return State(Has(session, mode::kOrigin));
        case 7: return State(state.autoWrap);
        case 8: return State(Has(session, mode::kAutoRepeat));
        case 18: return State(Has(session, mode::kPrintFormFeed));
        case 19: return State(Has(session, mode::kPrintExtent));
        case 25: return State(Has(session, mode::kCursorVisible));
        case 42: return State(state.nationalMode);
        case 60: return State(Has(session, mode::kHorizontalCoupling));
        case 61: return State(Has(session, mode::kVerticalCoupling));
        case 64: return State(Has(session, mode::kPageCoupling));
        case 66: return State(state.keypadApplication);
        case 67: return State(!state.backarrowSendsDelete);
        case 68: return State(Has(session, mode::kKeyboardUsage));
        case 69: return State(Has(session, mode::kLeftRightMargins));
        case 73: return ModeState::Reset;
        case 81: return State(Has(session, mode::kKeyPosition));
        default: return ModeState::Unknown;
    }
}

std::string RenditionList(Byte bits) {
    static constexpr std::pair<Byte, const char*> kParts[] = {{rendition::kBold, "1;"},
                                                              {rendition::kUnderline, "4;"},
                                                              {rendition::kBlink, "5;"},
                                                              {rendition::kReverse, "7;"},
                                                              {rendition::kInvisible, "8;"}};
    std::string list;
    for (const auto& [bit, text] : kParts) {
        if ((bits & bit) != 0) list += text;
    }
    if (list.empty()) return "0";
    list.pop_back();
    return list;
}

std::string LevelText(Session& session) {
    switch (TypeOf(session)) {
        case VtTerminalType::Vt52:
        case VtTerminalType::Vt100: return "61";
        case VtTerminalType::Vt101:
        case VtTerminalType::Vt102:
        case VtTerminalType::Vt220: return "62";
        case VtTerminalType::Vt320: return "63";
        default: return VtStateOf(session).eightBitControls ? "64;0" : "64;1";
    }
}

// What a status-string request asks for; nothing for a request this terminal does not answer.
std::optional<std::string> SettingValue(Session& session, VtCode code) {
    const VtState& state = VtStateOf(session);
    switch (code) {
        case Rendition: return RenditionList(state.rendition);
        case Protection: return (state.rendition & rendition::kProtected) != 0 ? "1" : "0";
        case ActiveStatusDisplay: return Has(session, mode::kActiveStatusDisplay) ? "1" : "0";
        case ScrollMargins: return Format("%i;%i", state.top + 1, state.bottom + 1);
        case SaveCursorOrMargins: return Format("%i;%i", state.left + 1, state.right + 1);
        case ColumnsPerPage: return std::to_string(session.columns());
        case LinesPerPage: return std::to_string(state.linesPerPage);
        case OperatingLevel: return LevelText(session);
        case AttributeExtent: return Has(session, mode::kRectangleExtent) ? "2" : "0";
        default: return std::nullopt;
    }
}

bool IsPrintable(int byte) {
    return (byte >= 32 && byte < 127) || (byte >= 160 && byte <= 255);
}

}  // namespace

std::string VtIntroducer(Session& session, Byte c1) {
    if (TypeOf(session) >= VtTerminalType::Vt220 && VtStateOf(session).eightBitControls) {
        return std::string(1, static_cast<char>(c1));
    }
    return {static_cast<char>(kEscape), static_cast<char>(c1 - 64)};
}

void VtSendReport(Session& session, std::string_view text, bool eightBit) {
    if (text.empty()) return;
    std::string report(text);
    if (eightBit && TypeOf(session) > VtTerminalType::Vt102 && VtStateOf(session).eightBitControls &&
        report.starts_with("\x1b[")) {
        report.replace(0, 2, 1, static_cast<char>(kVtCsi));
    }
    NetSend(session, AsBytes(report), SendFraming::Framed, SendPlace::AtEnd);
}

void VtSendAnswerback(Session& session) {
    VtSendReport(session, AsText(DecodeControlString(session.profile.vtAnswerback)), true);
}

void VtReportAttributes(Session& session, VtCode code) {
    if (code == SecondaryAttributes) return VtSendReport(session, Csi(session) + ">41;20;0c", false);
    if (code == TertiaryAttributes)
        return VtSendReport(session, Dcs(session) + "!|00040200" + St(session), false);
    static constexpr const char* kPrimary[] = {
        "",
        "?1;2c",
        "?1;0c",
        "?6c",
        "?62;1;2;6;7;8;9c",
        "?63;1;2;6;7;8;9c",
        "?64;1;2;6;7;8;9;15;18;19;21c",
        "?1;2c",  // the ANSI terminal answers as the terminal it grew from
    };
    const auto type = static_cast<std::size_t>(TypeOf(session));
    if (type == 0 || type >= std::size(kPrimary)) return;
    VtSendReport(session, Csi(session) + kPrimary[type], false);
}

void VtReportStatus(Session& session, VtCode code, const VtParams& params) {
    const ScbVt& vt = session.block().vt;
    std::string reply;
    switch (code) {
        case OperatingStatus: reply = "0n"; break;
        case CursorReport: reply = Format("%i;%iR", vt.cursorRow + 1, vt.cursorColumn + 1); break;
        case ExtendedCursorReport:
            reply = Format("%i;%i;%iR", vt.cursorRow + 1, vt.cursorColumn + 1, vt.cursorPage + 1);
            break;
        case PrinterStatus: reply = "?10n"; break;
        case KeysStatus: reply = Format("?%in", VtStateOf(session).keysLocked ? 21 : 20); break;
        case KeyboardStatus: reply = "?27;1;0;3n"; break;
        case MacroSpace: reply = "1024*{"; break;
        case MemoryChecksum:
            return VtSendReport(session, Dcs(session) + Format("%i!~%4.4X", params[0], 0) + St(session),
                                false);
        case DataIntegrity: reply = "?73n"; break;
        case MultipleSessions: reply = "?83n"; break;
        default: return;
    }
    VtSendReport(session, Csi(session) + reply, false);
}

void VtReportChecksum(Session& session, const VtParams& params) {
    VtState& state = VtStateOf(session);
    const int columns = std::clamp(session.columns(), 1, kVtRowLength);
    const int page = std::clamp(params[1], 0, state.pages);
    int top = std::max(params[2], 1);
    int left = std::max(params[3], 1);
    int bottom = params[4] <= 0 ? state.linesPerPage : params[4];
    int right = params[5] <= 0 ? columns : params[5];
    if (bottom < top || right < left) return;
    if ((state.mode & mode::kOrigin) != 0) {
        top += state.top;
        bottom += state.top;
        left += VtLeftMargin(session);
        right += VtLeftMargin(session);
    }
    const std::span<const Byte> plane = session.planes().characters;
    unsigned sum = 0;
    const auto add = [&](int position) {
        if (position >= 0 && position < std::min(state.bufferSize(), static_cast<int>(plane.size())))
            sum += plane[position];
    };
    if (page == 0) {
        for (int at = 0; at < state.bufferSize(); ++at) add(at);
    } else {
        const int first = (page - 1) * state.linesPerPage;
        for (int row = top; row <= std::min(bottom, state.linesPerPage); ++row) {
            for (int column = left; column <= std::min(right, columns); ++column) {
                add((first + row - 1) * kVtRowLength + column - 1);
            }
        }
    }
    const unsigned checksum = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
    VtSendReport(session, Dcs(session) + Format("%i!~%4.4X", params[0], checksum) + St(session), false);
}

void VtReportPresentation(Session& session, VtCode code) {
    const VtState& state = VtStateOf(session);
    const ScbVt& vt = session.block().vt;
    if (code == CursorInformation) {
        const Byte bits = state.rendition;
        const char renditionChar = static_cast<char>(64 + (bits & (rendition::kBold | rendition::kUnderline |
                                                                   rendition::kBlink | rendition::kReverse)));
        const char attributeChar = (bits & rendition::kProtected) != 0 ? 'A' : '@';
        const char flags = static_cast<char>(64 + ((state.mode & mode::kOrigin) != 0 ? 1 : 0) +
                                             (state.singleShift == 3 ? 2 : 0) +
                                             (state.singleShift == 4 ? 4 : 0) + (state.autoWrap ? 8 : 0));
        VtSendReport(
            session,
            Dcs(session) +
                Format("1$u%i;%i;%i;%c;%c;%c;%i;%i;%c", vt.cursorRow + 1, vt.cursorColumn + 1,
                       vt.cursorPage + 1, renditionChar, attributeChar, flags, state.gl, state.gr, 'O') +
                "B0%5%5" + St(session),
            false);
        return;
    }
    if (code == VtCode::ColorTable) {
        std::string reply = Dcs(session) + "2$s";
        for (int index = 0; index < kLogicalColorCount; ++index) {
            const RgbColor rgb = LogicalColorRgb(index);
            reply += Format("%i;2;%i;%i;%i/", index, rgb.red * 100 / 255, rgb.green * 100 / 255,
                            rgb.blue * 100 / 255);
        }
        reply.pop_back();
        VtSendReport(session, reply + St(session), false);
        return;
    }
    if (code == VtCode::TabStops) {
        std::string reply = Dcs(session) + "2$u";
        const int columns = std::clamp(session.columns(), 1, kVtRowLength);
        bool any = false;
        for (int column = 0; column < columns; ++column) {
            if (!state.tabs[column]) continue;
            reply += std::to_string(column + 1) + "/";
            any = true;
        }
        if (any) reply.pop_back();
        VtSendReport(session, reply + St(session), false);
    }
}

void VtReportMode(Session& session, VtCode code, const VtParams& params) {
    const int number = params[0];
    const bool dec = code == DecModeReport;
    const ModeState state = dec ? DecMode(session, number) : AnsiMode(session, number);
    VtSendReport(session, Csi(session) + Format(dec ? "?%i;%i$y" : "%i;%i$y", number, ToInt(state)), false);
}

void VtReportExtent(Session& session) {
    const VtState& state = VtStateOf(session);
    VtSendReport(session,
                 Csi(session) + Format("%i;%i;%i;%i;%i\"w", session.rows(), session.columns(), 1,
                                       state.viewTop + 1, session.block().vt.cursorPage + 1),
                 false);
}

void VtReportParameters(Session& session, int parameter) {
    VtSendReport(session, Csi(session) + Format("%i;1;8;120;120;1;0;1;1;8;120;120x", parameter == 1 ? 3 : 2),
                 false);
}

void VtReportSupplemental(Session& session) {
    const bool dec = VtStateOf(session).preferredActive == kDecSupplemental;
    VtSendReport(session, Dcs(session) + (dec ? "0!u%5" : "1!uA") + St(session), false);
}

void VtReportSetting(Session& session, const VtParams& params) {
    const std::optional<std::string> value = SettingValue(session, static_cast<VtCode>(params[0]));
    if (!value) return;
    std::string request;
    for (std::size_t slot = 1; slot < params.size() && params[slot] != -1; ++slot) {
        // The reply repeats the request's own bytes, but never a control.
        if (IsPrintable(params[slot])) request += static_cast<char>(params[slot]);
    }
    VtSendReport(session, Dcs(session) + "0$r" + *value + request + St(session), false);
}

}  // namespace vantro
