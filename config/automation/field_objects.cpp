#include "config/automation/automation_objects.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "object_model.h"

namespace vantro::automation {
namespace {

constexpr Byte kFieldNumeric = 0x10;
constexpr Byte kFieldProtected = 0x20;
constexpr Byte kFieldBold = 0x08;
constexpr Byte kFieldModified = 0x01;
constexpr Byte kPenMask = 0x0C;
constexpr Byte kAttributeBits = 0x3D;

}  // namespace

class FieldObject final : public FieldObjectInterface, public SessionObject {
public:
    using Slots = FieldObjectInterface;
    FieldObject(const Session& session, int index) : SessionObject(session), index_(index) {}

    short STDMETHODCALLTYPE get_Length() override {
        return number([&](Session& s, int) { return GetFieldLength(s, index_); });
    }
    short STDMETHODCALLTYPE get_Pos() override {
        return number([&](Session&, int position) { return position + 1; });
    }
    short STDMETHODCALLTYPE get_Attr() override {
        return number([&](Session& s, int position) -> int {
            if (s.is3270())
                return s.planes().fieldAttributes[static_cast<std::size_t>(position)] & kAttributeBits;
            const FieldEntry* entry = entryOf(s);
            return entry ? entry->formatWord : 0;
        });
    }
    short STDMETHODCALLTYPE get_ExtAttr() override {
        return number([&](Session& s, int position) -> int {
            if (s.is3270()) return s.planes().extendedAttributes[static_cast<std::size_t>(position)];
            const FieldEntry* entry = entryOf(s);
            return entry ? entry->controlWord : 0;
        });
    }
    BSTR STDMETHODCALLTYPE get_Text() override {
        const SessionInUse session = use();
        if (!session || GetFieldPos(*session, index_) < 0) return nullptr;
        return Result(GetFieldText(*session, index_));
    }
    void STDMETHODCALLTYPE put_Text(BSTR text) override {
        const SessionInUse session = use();
        if (session && GetFieldPos(*session, index_) >= 0) PutFieldText(*session, index_, Text(text));
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsNumeric() override { return attributeBit(kFieldNumeric); }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsProtected() override { return attributeBit(kFieldProtected); }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsBold() override { return attributeBit(kFieldBold); }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsPenSelectable() override {
        return flag([](Byte attribute) {
            const Byte pen = attribute & kPenMask;
            return pen == 0x04 || pen == 0x08;
        });
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsHidden() override {
        const SessionInUse session = use();
        if (!session) return VARIANT_FALSE;
        const int position = GetFieldPos(*session, index_);
        return AsVariantBool(position >= 0 &&
                             HasAny(GetFieldFlagsAt(*session, position), FieldFlags::NonDisplay));
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_IsModified() override { return attributeBit(kFieldModified); }

private:
    // The field's position, or nothing when there is no session or no such field.
    template <class Read>
    short number(Read read) {
        const SessionInUse session = use();
        if (!session) return 0;
        const int position = GetFieldPos(*session, index_);
        return position < 0 ? 0 : static_cast<short>(read(*session, position));
    }
    template <class Test>
    VARIANT_BOOL flag(Test test) {
        const SessionInUse session = use();
        if (!session) return VARIANT_FALSE;
        const int position = GetFieldPos(*session, index_);
        if (position < 0 || position >= session->screenSize()) return VARIANT_FALSE;
        return AsVariantBool(test(session->planes().fieldAttributes[static_cast<std::size_t>(position)]));
    }
    VARIANT_BOOL attributeBit(Byte bit) {
        return flag([bit](Byte attribute) { return (attribute & bit) != 0; });
    }
    const FieldEntry* entryOf(const Session& session) const {
        const FieldList& fields = session.fields();
        return index_ >= 0 && index_ < fields.count ? &fields.entries[static_cast<std::size_t>(index_)]
                                                    : nullptr;
    }

    const int index_;
};

class FieldsColl final : public FieldsCollInterface, public SessionObject {
public:
    using Slots = FieldsCollInterface;
    using SessionObject::SessionObject;

    void own(IDispatch* dispatch) { dispatch_ = dispatch; }

    short STDMETHODCALLTYPE get_Count() override {
        const SessionInUse session = use();
        return session ? static_cast<short>(GetFieldCount(*session)) : 0;
    }
    IDispatch* STDMETHODCALLTYPE get_Item(short index) override {
        const SessionInUse session = use();
        return CreateFieldObject(session.operator->(), index);
    }
    IUnknown* STDMETHODCALLTYPE get__NewEnum() override { return OA_CreateEnum(dispatch_, FieldsGetItem); }

    Session* session() const { return use().operator->(); }

private:
    // Not a reference: the wrapper owns the object.
    IDispatch* dispatch_ = nullptr;
};

IDispatch* CreateFieldObject(Session* session, int index) {
    if (!session) return nullptr;
    return Wrap(new FieldObject(*session, index), FieldObjectDestroy);
}

IDispatch* CreateFieldsObject(Session* session) {
    if (!session) return nullptr;
    auto* fields = new FieldsColl(*session);
    IDispatch* dispatch = Wrap(fields, FieldsCollDestroy);
    if (dispatch) fields->own(dispatch);
    return dispatch;
}

}  // namespace vantro::automation

using vantro::automation::FieldObject, vantro::automation::FieldObjectInterface,
    vantro::automation::FieldsColl, vantro::automation::FieldsCollInterface;

int WINAPI FieldsGetItem(IDispatch* collection, int index, VARIANT* item) {
    auto* fields =
        static_cast<FieldsColl*>(static_cast<FieldsCollInterface*>(vantro::OA_GetDispatchData(collection)));
    vantro::Session* session = fields ? fields->session() : nullptr;
    if (!session || index < 0 || index >= vantro::GetFieldCount(*session)) return 0;
    if (item) vantro::OA_VariantFromDisp(item, vantro::automation::CreateFieldObject(session, index));
    return -1;
}

void WINAPI FieldObjectDestroy(void* object, long) {
    delete static_cast<FieldObject*>(static_cast<FieldObjectInterface*>(object));
}

void WINAPI FieldsCollDestroy(void* object, long) {
    delete static_cast<FieldsColl*>(static_cast<FieldsCollInterface*>(object));
}
