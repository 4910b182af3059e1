/*
 * Lets automation clients enumerate a collection by asking a callback for one item at a time by
 * index. Next and Skip advance a shared position, Reset returns it to 0, and a clone starts from
 * the position its source had reached.
 */
#include "macro/automation/oa.h"

namespace vantro {
namespace {

// Walks a collection through its get-item callback; it keeps the collection alive while it exists.
class Enumerator final : public ComObject<Enumerator, IEnumVARIANT, IID_IEnumVARIANT> {
public:
    Enumerator(IDispatch* collection, GetItemCallback getItem, int next)
        : collection_(collection), getItem_(getItem), next_(next) {
        collection_->AddRef();
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        if (!items && count) return E_POINTER;
        ULONG taken = 0;
        // With three items left, Next(5) fills three, sets fetched to 3 and returns S_FALSE. next_
        // then stays at the end, so a repeated call yields none.
        while (taken < count) {
            VariantInit(&items[taken]);
            if (getItem_(collection_, next_, &items[taken]) == 0) break;
            ++next_;
            ++taken;
        }
        if (fetched) *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        for (ULONG skipped = 0; skipped < count; ++skipped) {
            // A null variant asks only whether the item exists, so a callback given to
            // OA_CreateEnum must accept one.
            if (getItem_(collection_, next_, nullptr) == 0) return S_FALSE;
            ++next_;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** result) override {
        if (!result) return E_POINTER;
        *result = new Enumerator(collection_, getItem_, next_);
        return S_OK;
    }

private:
    friend ComObject;
    ~Enumerator() { collection_->Release(); }

    IDispatch* const collection_;
    const GetItemCallback getItem_;
    int next_;
};

}  // namespace

IUnknown* OA_CreateEnum(IDispatch* collection, GetItemCallback getItem) {
    if (!collection || !getItem) return nullptr;
    return new Enumerator(collection, getItem, 0);
}

}  // namespace vantro
