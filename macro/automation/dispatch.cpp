#include <atomic>
#include <string>

#include "macro/automation/call_hook.h"
#include "macro/automation/oa.h"

namespace vantro {
namespace {

// The custom attribute of a dispinterface of our type library that names the interface whose slots its
// members call, as the GUID in braces.
constexpr GUID kSlotsAttribute = {
    0x5c1e2a61, 0x93b4, 0x4f0d, {0x8a, 0x41, 0x2e, 0x6b, 0x90, 0x17, 0xc3, 0x5d}};

// Asked of a wrapper to learn whether it is one of ours: it answers with itself.
constexpr IID kWrapperIid = {0x5c1e2a60, 0x93b4, 0x4f0d, {0x8a, 0x41, 0x2e, 0x6b, 0x90, 0x17, 0xc3, 0x5d}};

bool IsSlotInterface(ITypeInfo* type) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(type->GetTypeAttr(&attributes))) return false;
    const bool slots = attributes->typekind == TKIND_INTERFACE && attributes->guid != IID_IDispatch;
    type->ReleaseTypeAttr(attributes);
    return slots;
}

ComPtr<ITypeInfo> NamedSlots(ITypeInfo* dispinterface) {
    ComPtr<ITypeInfo2> described;
    ComPtr<ITypeLib> library;
    UINT index = 0;
    if (FAILED(dispinterface->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(described.put()))) ||
        FAILED(dispinterface->GetContainingTypeLib(library.put(), &index)))
        return {};
    VARIANT name;
    VariantInit(&name);
    GUID id{};
    const bool found = SUCCEEDED(described->GetCustData(kSlotsAttribute, &name)) && V_VT(&name) == VT_BSTR &&
                       SUCCEEDED(CLSIDFromString(V_BSTR(&name), &id));
    VariantClear(&name);
    ComPtr<ITypeInfo> slots;
    if (!found || FAILED(library->GetTypeInfoOfGuid(id, slots.put())) || !IsSlotInterface(slots.get()))
        return {};
    return slots;
}

// The interface whose slots a dispinterface describes ("dispinterface Host { interface _Host; }"): the
// one its custom attribute names, else the interface of a dual one.
ComPtr<ITypeInfo> InterfaceOf(ITypeInfo* dispinterface) {
    if (ComPtr<ITypeInfo> slots = NamedSlots(dispinterface)) return slots;
    TYPEATTR* attributes = nullptr;
    if (FAILED(dispinterface->GetTypeAttr(&attributes))) return {};
    const int implemented = attributes->cImplTypes;
    dispinterface->ReleaseTypeAttr(attributes);
    for (int index = -1; index < implemented; ++index) {
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> described;
        if (SUCCEEDED(dispinterface->GetRefTypeOfImplType(static_cast<UINT>(index), &reference)) &&
            SUCCEEDED(dispinterface->GetRefTypeInfo(reference, described.put())) &&
            IsSlotInterface(described.get()))
            return described;
    }
    return {};
}

// Whether the member's get takes no parameters, so that arguments given to it are the arguments of the
// default member of its result ("Hosts(0)" for "Hosts.Item(0)").
bool IsPlainGet(ITypeInfo* slots, DISPID id) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(slots->GetTypeAttr(&attributes))) return false;
    const int functions = attributes->cFuncs;
    slots->ReleaseTypeAttr(attributes);
    for (int index = 0; index < functions; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(slots->GetFuncDesc(static_cast<UINT>(index), &function))) continue;
        const bool found = function->memid == id && function->invkind == INVOKE_PROPERTYGET;
        const bool plain = found && function->cParams == 0;
        slots->ReleaseFuncDesc(function);
        if (found) return plain;
    }
    return false;
}

class DispatchWrapper final : public IDispatch {
public:
    DispatchWrapper(ComPtr<ITypeInfo> dispinterface, ComPtr<ITypeInfo> slots, const IID& iid,
                    DestroyCallback destroy, void* object)
        : dispinterface_(std::move(dispinterface)),
          slots_(std::move(slots)),
          iid_(iid),
          destroy_(destroy),
          object_(object) {}

    void* object() const { return object_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == iid_ || iid == kWrapperIid) {
            AddRef();
            *result = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            if (destroy_) destroy_(object_, 0);
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        *result = dispinterface_.share();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return DispGetIDsOfNames(slots_.get(), names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        if (const HRESULT hooked = CallMacroHook(); FAILED(hooked)) return hooked;
        // The object may lose its last other reference while a member waits.
        AddRef();
        DISPPARAMS none{};
        if (!parameters) parameters = &none;
        const HRESULT invoked =
            parameters->cArgs > 0 && (flags & DISPATCH_PROPERTYGET) && IsPlainGet(slots_.get(), id)
                ? invokeDefaultOfResult(id, parameters, result, exception, badArgument)
                : slots_->Invoke(object_, id, flags, parameters, result, exception, badArgument);
        Release();
        return invoked;
    }

private:
    ~DispatchWrapper() = default;

    HRESULT invokeDefaultOfResult(DISPID id, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                  UINT* badArgument) {
        DISPPARAMS none{};
        VARIANT property;
        VariantInit(&property);
        HRESULT invoked =
            slots_->Invoke(object_, id, DISPATCH_PROPERTYGET, &none, &property, exception, badArgument);
        if (SUCCEEDED(invoked)) {
            invoked = V_VT(&property) == VT_DISPATCH && V_DISPATCH(&property)
                          ? V_DISPATCH(&property)->Invoke(DISPID_VALUE, IID_NULL, 0,
                                                          DISPATCH_PROPERTYGET | DISPATCH_METHOD, parameters,
                                                          result, exception, badArgument)
                          : DISP_E_BADPARAMCOUNT;
        }
        VariantClear(&property);
        return invoked;
    }

    std::atomic<ULONG> references_ = 1;
    const ComPtr<ITypeInfo> dispinterface_;
    const ComPtr<ITypeInfo> slots_;
    const IID iid_;
    const DestroyCallback destroy_;
    void* const object_;
};

}  // namespace

IDispatch* OA_CreateDispatch(ITypeInfo* dispinterface, DestroyCallback destroy, void* object, long) {
    ComPtr<ITypeInfo> slots = dispinterface ? InterfaceOf(dispinterface) : ComPtr<ITypeInfo>();
    TYPEATTR* attributes = nullptr;
    if (!slots || FAILED(dispinterface->GetTypeAttr(&attributes))) {
        if (destroy) destroy(object, 0);
        return nullptr;
    }
    const IID iid = attributes->guid;
    dispinterface->ReleaseTypeAttr(attributes);
    dispinterface->AddRef();
    return new DispatchWrapper(ComPtr<ITypeInfo>(dispinterface), std::move(slots), iid, destroy, object);
}

void* OA_GetDispatchData(IDispatch* dispatch) {
    if (!dispatch) return nullptr;
    void* wrapper = nullptr;
    if (FAILED(dispatch->QueryInterface(kWrapperIid, &wrapper))) return nullptr;
    void* object = static_cast<DispatchWrapper*>(static_cast<IDispatch*>(wrapper))->object();
    static_cast<IDispatch*>(wrapper)->Release();
    return object;
}

void OA_VariantFromDisp(VARIANT* variant, IDispatch* dispatch) {
    if (!variant) {
        if (dispatch) dispatch->Release();
        return;
    }
    VariantInit(variant);
    V_VT(variant) = VT_DISPATCH;
    V_DISPATCH(variant) = dispatch;
}

void OA_Release(IUnknown* handle) {
    if (handle) handle->Release();
}

ComPtr<ITypeLib> OA_LoadLib(int) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    ComPtr<ITypeLib> library;
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put()))) return {};
    return library;
}

ComPtr<ITypeInfo> OA_LoadType_A(ITypeLib* library, std::string_view guid) {
    if (!library) return {};
    const std::wstring text(guid.begin(), guid.end());
    GUID id{};
    if (FAILED(CLSIDFromString(text.c_str(), &id))) return {};
    ComPtr<ITypeInfo> type;
    if (FAILED(library->GetTypeInfoOfGuid(id, type.put()))) return {};
    return type;
}

std::string OA_AsciiFromStringW(BSTR text) {
    const int length = static_cast<int>(SysStringLen(text));
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), size, nullptr, nullptr);
    return converted;
}

BSTR OA_OLESTRFromStringA(std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int size = length ? MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0) : 0;
    BSTR converted = SysAllocStringLen(nullptr, static_cast<UINT>(size));
    if (converted && size) MultiByteToWideChar(CP_ACP, 0, text.data(), length, converted, size);
    return converted;
}

}  // namespace vantro
