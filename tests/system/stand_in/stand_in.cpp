// STANDIN [-box TEXT] [-connect PORT]
//   Makes session 0 as the emulator does and shows a window with a Close button. Typed characters go into
//   the character plane from position 0 and, when connected, to the host; what the host sends goes into
//   the plane from position 160. A click is kept as the mouse position of the block. With -box, a message
//   box follows the window, and the keyboard is free once it is answered.
#include <winsock2.h>
// After the line above.
#include <windows.h>

#include <string>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "shared/text.h"
#include "shared/win32/handles.h"

namespace vantro {

// Takes the emulator's place for one session and runs on a single thread, with window messages
// driving everything. WinMain makes the session block, creates the window, records its handle in
// the block and then reads the command line. Socket events arrive as messages to the same window
// procedure that handles typing and clicks, so the counters and the socket they share need no
// lock. Leaving the message loop frees the session.
void ShowMessage(const Session*, std::string_view text, MessageIcon) {
    MessageBox(nullptr, std::string(text).c_str(), "Stand-in", MB_OK);
}

// Shows the number of the text instead of looking it up, so identifier 12 appears as "text 12".
void ShowMessage(const Session* session, UiStringId text, MessageIcon icon) {
    ShowMessage(session, Format("text %i", static_cast<int>(text)), icon);
}

namespace {

constexpr UINT kShowBox = WM_APP;
constexpr UINT kSocketEvent = WM_APP + 1;
constexpr int kReceivedPosition = 160;

Session* session;
SOCKET host = INVALID_SOCKET;
std::string boxText;
int typed = 0;
int received = 0;

std::span<Byte> Plane() {
    return session->planes().characters;
}

void Connect(HWND window, int port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    host = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    // The socket still blocks here, so the result is known at once, and after a refusal the
    // program runs on unconnected.
    if (connect(host, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(host);
        host = INVALID_SOCKET;
        return;
    }
    // One more than the session number, so that session 0 reports 1 and 0 is left to mean not
    // connected.
    session->block().identity.connectionNumber = session->number() + 1;
    WSAAsyncSelect(host, window, kSocketEvent, FD_READ | FD_CLOSE);
}

void Receive() {
    char buffer[512];
    const int got = recv(host, buffer, sizeof buffer, 0);
    // Bytes that do not fit on the screen are read but dropped. With 1920 positions there is room
    // for 1760 from the host.
    for (int n = 0; n < got && kReceivedPosition + received < session->screenSize(); ++n) {
        Plane()[kReceivedPosition + received++] = static_cast<Byte>(buffer[n]);
    }
    // Zero means that the host has closed and a negative count is an error; both put the block
    // back to not connected.
    if (got <= 0) {
        closesocket(host);
        host = INVALID_SOCKET;
        session->block().identity.connectionNumber = 0;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kShowBox:
            MessageBox(window, boxText.c_str(), "Stand-in", MB_OK | MB_ICONINFORMATION);
            // MessageBox returns only when it is answered, so the lock holds until then, though
            // its own loop still delivers other messages to this window.
            session->screen().keyboardLock = KeyboardLock::Free;
            return 0;
        case kSocketEvent:
            if (WSAGETSELECTEVENT(lParam) == FD_READ) Receive();
            if (WSAGETSELECTEVENT(lParam) == FD_CLOSE) Receive();
            return 0;
        case WM_CHAR: {
            const char character = static_cast<char>(wParam);
            // Typing stops filling the plane at position 160, where the host's data begins, but
            // later characters are still sent to the host.
            if (typed < kReceivedPosition) Plane()[typed++] = static_cast<Byte>(character);
            if (host != INVALID_SOCKET) send(host, &character, 1, 0);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // The low half holds x and the high half y: 0x0032000A gives x 10 and y 50.
            session->block().mouse.lastX = static_cast<short>(LOWORD(lParam));
            session->block().mouse.lastY = static_cast<short>(HIWORD(lParam));
            return 0;
        case WM_COMMAND:
            // The Close button was created with IDCANCEL as its identifier, so its click arrives
            // here.
            if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace
}  // namespace vantro

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    using namespace vantro;
    session = NewSessionControlBlock();
    if (!session) return 2;

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "VantroStandIn";
    RegisterClass(&windowClass);
    const HWND window = CreateWindow("VantroStandIn", "Stand-in", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                                     nullptr, nullptr, instance, nullptr);
    CreateWindow("BUTTON", "&Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 290, 220, 80, 26, window,
                 reinterpret_cast<HMENU>(IDCANCEL), instance, nullptr);
    session->block().header.window = ToHandle32(window);
    ShowWindow(window, show);

    std::string_view rest = commandLine;
    for (std::string_view word = NextToken(rest, " "); !word.empty(); word = NextToken(rest, " ")) {
        if (word == "-box") {
            // The text takes all that is left of the line, so this option has to come last: in
            // "-box Hi -connect 5000" the port is part of the message and no connection is made.
            boxText = rest;
            rest = {};
            // Posted, not sent, so the box waits for the message loop instead of holding up
            // WinMain here.
            PostMessage(window, kShowBox, 0, 0);
        } else if (word == "-connect") {
            Connect(window, ParseInt(NextToken(rest, " ")));
        }
    }

    MSG message;
    // GetMessage gives 0 for WM_QUIT and -1 for an error, and either ends the loop.
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    FreeSessionControlBlock(*session);
    FreeClosedSessions();
    return 0;
}
