// Owners of COM references and of automation strings, so that an early return leaks nothing.
#pragma once

#include <windows.h>
// After the line above.
#include <ole2.h>

#include <utility>

namespace vantro {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference that the caller owns.
    explicit ComPtr(Interface* pointer) : pointer_(pointer) {}
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
        if (pointer_) pointer_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Gives up the reference to the caller.
    Interface* release() { return std::exchange(pointer_, nullptr); }
    // For functions that hand out a reference through a pointer to a pointer.
    Interface** put() {
        *this = ComPtr();
        return &pointer_;
    }
    // A new reference of its own.
    Interface* share() const {
        if (pointer_) pointer_->AddRef();
        return pointer_;
    }

private:
    Interface* pointer_ = nullptr;
};

class OwnedBstr {
public:
    OwnedBstr() = default;
    explicit OwnedBstr(BSTR text) : text_(text) {}
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    ~OwnedBstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    BSTR release() { return std::exchange(text_, nullptr); }

private:
    BSTR text_ = nullptr;
};

}  // namespace vantro
