#include "build16/automation16.h"

#include <string>

#include "config/automation/automation_objects.h"
#include "config/automation/object_base.h"

namespace vantro {
namespace {

constexpr char kApplicationClassId[] = "D686594D-14EC-11cf-85D5-CA182533E812";

}  // namespace

ITypeInfo* OA_LOADTYPE_A(const char* guid) {
    if (!guid) return nullptr;
    return OA_LoadType_A(automation::TypeLibrary(), guid).release();
}

ITypeInfo* OA_CREATETYPE(const char* classId) {
    if (!classId) return nullptr;
    const std::string id = classId[0] == '{' ? std::string(classId) : "{" + std::string(classId) + "}";
    const ComPtr<ITypeInfo> type = OA_LoadType_A(automation::TypeLibrary(), id);
    HREFTYPE reference = 0;
    ITypeInfo* dispinterface = nullptr;
    if (!type || FAILED(type->GetRefTypeOfImplType(0, &reference)) ||
        FAILED(type->GetRefTypeInfo(reference, &dispinterface)))
        return nullptr;
    return dispinterface;
}

IDispatch* OA_CREATEDISPATCH(ITypeInfo* dispinterface, DestroyCallback destroy, void* object) {
    return OA_CreateDispatch(dispinterface, destroy, object, 0);
}

void OA_RELEASE(IUnknown* handle) {
    OA_Release(handle);
}

BSTR OA_SYSALLOCSTRING(const char* text) {
    return text ? OA_OLESTRFromStringA(text) : nullptr;
}

IDispatch* CreateApplicationObject16() {
    ITypeInfo* type = OA_CREATETYPE(kApplicationClassId);
    if (!type) return nullptr;
    IDispatch* application = OA_CREATEDISPATCH(type, AppDataDestroy, AppDataCreate(0));
    OA_RELEASE(type);
    return application;
}

}  // namespace vantro
