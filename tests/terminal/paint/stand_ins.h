// What the painting tests put in place of the program around the painter: a session with a window of its
// own, and the messages that would have been shown.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/session.h"

namespace vantro::test {

// The fonts that the build makes lie in the dist folder beside the tests' folder.
std::string DistFolder();

// While it lives, message boxes are answered at once and their texts kept.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    std::vector<std::string> texts;

private:
    HHOOK hook_;
};

// A 3270 session in block mode (or a VT session, started and online), code page 037, shown in a plain window
// that paints it as the session window does. The screen font is the program's own at the cell size given.
class PaintedSession {
public:
    PaintedSession(int cellWidth, int cellHeight, SessionType type = SessionType::Terminal3270);
    ~PaintedSession();
    PaintedSession(const PaintedSession&) = delete;
    PaintedSession& operator=(const PaintedSession&) = delete;

    Session& session() { return *session_; }
    HWND window() const { return window_; }
    // Lets the window paint what is pending.
    void pump() const;
    // The colour of a pixel of the window's client area as the screen shows it.
    COLORREF pixel(int x, int y) const;
    // Writes the client area to a bitmap file.
    void saveImage(const std::string& path) const;

private:
    Session* session_;
    HWND window_;
};

void SaveBitmap(HDC dc, HBITMAP bitmap, int width, int height, const std::string& path);

// Every pixel of an area of a device context, row by row.
std::vector<std::uint32_t> PixelsOf(HDC dc, const RECT& area);
// Every pixel of the window's client area.
std::vector<std::uint32_t> ClientPixels(HWND window);

}  // namespace vantro::test
