// Owners of COM references and of automation strings, so that an early return leaks nothing, and the
// reference count of our own objects.
#pragma once

#include <windows.h>
// After the line above.
#include <ole2.h>

#include <atomic>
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

// The IUnknown of an object that answers to one interface: counted from 1, deleted by its last Release.
// Object is the final class; it keeps its destructor private and befriends this class.
template <class Object, class Interface, const IID& kInterfaceId>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        if (iid == IID_IUnknown || iid == kInterfaceId) {
            AddRef();
            *result = static_cast<Interface*>(this);
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete static_cast<Object*>(this);
        return left;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;

private:
    std::atomic<ULONG> references_ = 1;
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
