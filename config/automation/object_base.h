// What every automation object shares: how it reaches its session, how a new object is wrapped, and the
// conventions of results.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/session_table.h"
#include "macro/automation/oa.h"

namespace vantro::automation {

inline VARIANT_BOOL AsVariantBool(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}
// Setters of a switch take bit 0, so 1 and -1 are on, 0 and 2 off.
inline bool IsBitZeroSet(int value) {
    return (value & 1) != 0;
}
// A text argument; a null string is an empty text.
inline std::string Text(BSTR text) {
    return OA_AsciiFromStringW(text);
}
// A text result; nothing to return is a null string.
inline BSTR Result(std::string_view text) {
    return text.empty() ? nullptr : OA_OLESTRFromStringA(text);
}

// The session as a member finds it: none once it has closed, also when another session has taken its
// slot since. A closed session stays readable while the member runs, even when it waits.
class SessionInUse {
public:
    explicit SessionInUse(const SessionRef& reference) : session_(reference.get()) {}
    explicit operator bool() const { return session_ != nullptr; }
    Session& operator*() const { return *session_; }
    Session* operator->() const { return session_; }

private:
    ClosedSessionsKept kept_;
    Session* session_;
};

// An object that points at a session.
class SessionObject {
public:
    explicit SessionObject(const Session& session) : session_(session) {}

protected:
    SessionInUse use() const { return SessionInUse(session_); }

private:
    SessionRef session_;
};

// The program's type library, loaded at the first need and held until automation ends.
ITypeLib* TypeLibrary();
void ReleaseTypeLibrary();

// Wraps the object in the dispinterface of its class; the wrapper's destroy callback frees it. Nothing
// when the type is missing, and the object is freed.
template <class Object>
IDispatch* Wrap(Object* object, DestroyCallback destroy) {
    using Slots = typename Object::Slots;
    const ComPtr<ITypeInfo> type = OA_LoadType_A(TypeLibrary(), Slots::kDispatchGuid);
    if (!type) {
        destroy(static_cast<Slots*>(object), 0);
        return nullptr;
    }
    return OA_CreateDispatch(type.get(), destroy, static_cast<Slots*>(object), 0);
}

}  // namespace vantro::automation
