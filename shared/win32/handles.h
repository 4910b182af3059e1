// Owners of what Windows hands out, so that an early return leaks nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <utility>

#include "shared/bytes.h"

namespace vantro {

template <class Handle, auto Release>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    Handle release() { return std::exchange(handle_, Handle{}); }
    void reset(Handle handle = {}) {
        if (const Handle old = std::exchange(handle_, handle)) Release(old);
    }

private:
    Handle handle_{};
};

namespace release {
inline void GdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void Dc(HDC dc) {
    DeleteDC(dc);
}
inline void Kernel(HANDLE handle) {
    CloseHandle(handle);
}
inline void Library(HMODULE module) {
    FreeLibrary(module);
}
inline void Global(HGLOBAL block) {
    GlobalFree(block);
}
inline void Menu(HMENU menu) {
    DestroyMenu(menu);
}
}  // namespace release

using OwnedFont = Owned<HFONT, release::GdiObject>;
using OwnedBrush = Owned<HBRUSH, release::GdiObject>;
using OwnedPen = Owned<HPEN, release::GdiObject>;
using OwnedBitmap = Owned<HBITMAP, release::GdiObject>;
using OwnedPalette = Owned<HPALETTE, release::GdiObject>;
using OwnedRegion = Owned<HRGN, release::GdiObject>;
using OwnedDc = Owned<HDC, release::Dc>;  // one that was created, not a window's
using OwnedHandle = Owned<HANDLE, release::Kernel>;
using OwnedLibrary = Owned<HMODULE, release::Library>;
using OwnedMenu = Owned<HMENU, release::Menu>;
using GlobalBlock = Owned<HGLOBAL, release::Global>;

// For what lives exactly as long as a scope.
class Unmovable {
protected:
    Unmovable() = default;

public:
    Unmovable(const Unmovable&) = delete;
    Unmovable& operator=(const Unmovable&) = delete;
};

// A window's device context, or the screen's for no window.
class WindowDc : Unmovable {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

class PaintDc : Unmovable {
public:
    explicit PaintDc(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    ~PaintDc() { EndPaint(window_, &paint_); }
    HDC get() const { return paint_.hdc; }
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

class SelectedObject : Unmovable {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The bytes of a global block; none for a null block.
class LockedBlock : Unmovable {
public:
    explicit LockedBlock(HGLOBAL block)
        : block_(block), data_(block ? static_cast<Byte*>(GlobalLock(block)) : nullptr) {}
    ~LockedBlock() {
        if (data_) GlobalUnlock(block_);
    }
    std::span<Byte> bytes() const { return {data_, data_ ? GlobalSize(block_) : 0}; }

private:
    HGLOBAL block_;
    Byte* data_;
};

// A movable, shareable block with a copy of the bytes; null when there is no memory.
GlobalBlock CopyToGlobalBlock(ByteView bytes);

// Handles as the shared block holds them.
inline std::int32_t ToHandle32(const void* handle) {
    return HandleToLong(handle);
}

template <class Handle>
Handle FromHandle32(std::int32_t handle) {
    return static_cast<Handle>(LongToHandle(handle));
}

// An export of a library as the function type that it is known to have; null when it is missing.
template <class Function>
Function* FindExport(HMODULE library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace vantro
