// A DDEML string handle that is freed with its owner.
#pragma once

#include <windows.h>
// After the line above.
#include <ddeml.h>

#include <string>
#include <string_view>

namespace vantro {

class DdeString {
public:
    DdeString() = default;
    DdeString(DWORD instance, std::string_view text)
        : instance_(instance),
          handle_(DdeCreateStringHandleA(instance, std::string(text).c_str(), CP_WINANSI)) {}
    ~DdeString() { reset(); }
    DdeString(DdeString&& other) noexcept : instance_(other.instance_), handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    DdeString& operator=(DdeString&& other) noexcept {
        if (this != &other) {
            reset();
            instance_ = other.instance_;
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }

    HSZ get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_) DdeFreeStringHandle(instance_, handle_);
        handle_ = nullptr;
    }

private:
    DWORD instance_ = 0;
    HSZ handle_ = nullptr;
};

// The text of a string handle; empty for none.
inline std::string DdeStringText(DWORD instance, HSZ handle) {
    if (!handle) return {};
    char text[256] = {};
    DdeQueryStringA(instance, handle, text, sizeof text, CP_WINANSI);
    return text;
}

}  // namespace vantro
