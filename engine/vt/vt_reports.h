// The reports with which a VT session answers the host's identification, status and state requests.
#pragma once

#include <string>
#include <string_view>

#include "engine/session.h"
#include "engine/vt/vt_codes.h"

namespace vantro {

inline constexpr Byte kVtCsi = 155;
inline constexpr Byte kVtDcs = 144;
inline constexpr Byte kVtSt = 156;

// The C1 control in its 8-bit form where the terminal uses it, else ESC and the 7-bit final.
std::string VtIntroducer(Session& session, Byte c1);
// Sends behind whatever waits for the host, so that replies keep the order of their requests. With
// eightBit, a leading ESC [ becomes CSI where the terminal sends 8-bit controls.
void VtSendReport(Session& session, std::string_view text, bool eightBit);
void VtSendAnswerback(Session& session);

void VtReportAttributes(Session& session, VtCode code);
void VtReportStatus(Session& session, VtCode code, const VtParams& params);
void VtReportChecksum(Session& session, const VtParams& params);
void VtReportPresentation(Session& session, VtCode code);
void VtReportMode(Session& session, VtCode code, const VtParams& params);
void VtReportExtent(Session& session);
void VtReportParameters(Session& session, int parameter);
void VtReportSupplemental(Session& session);
void VtReportSetting(Session& session, const VtParams& params);

}  // namespace vantro
