// The program's private window messages and those it registers for other programs.
#pragma once

#include <windows.h>

namespace vantro {

inline constexpr UINT UM_PAGEERROR = WM_USER + 1;
inline constexpr UINT UM_HELP = WM_USER + 2;
inline constexpr UINT UM_PAGESTORE = WM_USER + 102;
// An outside client's socket events: the first two carry the event in lParam, the others in wParam.
inline constexpr UINT UM_APISOCKETEVENT1 = 1227;
inline constexpr UINT UM_APISOCKETEVENT2 = 1228;
inline constexpr UINT UM_APISOCKETEVENT3 = 1232;
inline constexpr UINT UM_APISOCKETEVENT4 = 1233;
inline constexpr UINT UM_SOCKETEVENT = 1234;
inline constexpr UINT UM_STARTSESSIONS = 1235;
inline constexpr UINT UM_CONNECT = 1236;
inline constexpr UINT UM_STARTTRANSFER = 1237;
inline constexpr UINT UM_RESETPROGRESS = 1238;
inline constexpr UINT UM_REDRAWSTATUS = 1240;
inline constexpr UINT UM_TOOLBAROPTIONS = 1241;
inline constexpr UINT UM_HOSTMESSAGE = 1242;
inline constexpr UINT UM_CONNECTFAILED = 1243;
inline constexpr UINT UM_PICKCELL = 1244;
inline constexpr UINT UM_RUNFUNCTION = 1245;
inline constexpr UINT UM_DRAINTYPEAHEAD = 1246;
inline constexpr UINT UM_GETSWATCHBRUSH = 1247;
inline constexpr UINT UM_PING = 1248;
inline constexpr UINT UM_OPENPOPPAD = 1249;
inline constexpr UINT UM_QUEUEDKEY = 1250;
inline constexpr UINT UM_SETHLLAPICALLBACK = 1252;
inline constexpr UINT UM_NOTIFYCHANGES = 1253;
inline constexpr UINT UM_SESSIONFROMLETTER = 1254;

// The parameter by which an EHLLAPI library marks its own requests.
inline constexpr int kHllapiSignature = 592;

struct RegisteredMessages {
    UINT sessionStart = RegisterWindowMessage("XM_SESSIONSTART");
    UINT sessionClose = RegisterWindowMessage("XM_SESSIONCLOSE");
    UINT sessionUpdate = RegisterWindowMessage("XM_SESSIONUPDATE");
    UINT transferCompletion = RegisterWindowMessage("XM_FILETRANSFERCOMPLETION");
    UINT killTransfer = RegisterWindowMessage("XM_KILLFILETRANSFER");
    UINT systemClose = RegisterWindowMessage("XM_SYSTEMCLOSE");
    UINT keystrokeIntercepted = RegisterWindowMessage("XM_KEYSTROKEINTERCEPTED");
    UINT hllapiAsync = RegisterWindowMessage("WinHLLAPIAsync");
    UINT hllapiAsyncTransfer = RegisterWindowMessage("WinHLLAPIAsyncFileTransfer");
    UINT findReplace = RegisterWindowMessage("commdlg_FindReplace");
};

inline const RegisteredMessages& Registered() {
    static const RegisteredMessages messages;
    return messages;
}

}  // namespace vantro
