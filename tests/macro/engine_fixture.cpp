#include "tests/macro/engine_fixture.h"

#include <oleauto.h>

#include <string_view>

#include "macro/engine/ansi_text.h"
#include "macro/engine/macro_engine.h"

namespace vantro::test {
namespace {

enum MemberId : DISPID { kCurrentHost = 1, kKeys = 2, kRows = 3 };

struct Member {
    const wchar_t* name;
    MemberId id;
};

constexpr Member kMembers[] = {{L"CurrentHost", kCurrentHost}, {L"Keys", kKeys}, {L"Rows", kRows}};

// One class serves as application and host: the members a test needs of each.
class FakeObject final : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** type) override {
        *type = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT result = S_OK;
        for (UINT index = 0; index < count; ++index) {
            ids[index] = DISPID_UNKNOWN;
            for (const Member& member : kMembers) {
                if (index == 0 && lstrcmpiW(names[index], member.name) == 0) ids[index] = member.id;
            }
            if (ids[index] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        const HRESULT gate = MacroCallGate();
        RecordedCalls().gateAnswers.push_back(gate);
        if (FAILED(gate)) return gate;
        switch (id) {
            case kCurrentHost:
                if (result) {
                    V_VT(result) = VT_DISPATCH;
                    V_DISPATCH(result) = new FakeObject;
                }
                return S_OK;
            case kKeys: {
                if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
                VARIANT text;
                VariantInit(&text);
                if (FAILED(VariantChangeType(&text, &parameters->rgvarg[0], 0, VT_BSTR)))
                    return DISP_E_TYPEMISMATCH;
                const std::string keys = AnsiFromWide(V_BSTR(&text));
                VariantClear(&text);
                RecordedCalls().keys.push_back(keys);
                if (RecordedCalls().onKeys) RecordedCalls().onKeys(keys);
                if (result) {
                    V_VT(result) = VT_I2;
                    V_I2(result) = 0;
                }
                return S_OK;
            }
            case kRows:
                if (result) {
                    V_VT(result) = VT_I2;
                    V_I2(result) = 24;
                }
                return S_OK;
            default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    ULONG references_ = 1;
};

}  // namespace

MacroCalls& RecordedCalls() {
    static MacroCalls calls;
    return calls;
}

IDispatch* NewFakeApplication() {
    return new FakeObject;
}

}  // namespace vantro::test
