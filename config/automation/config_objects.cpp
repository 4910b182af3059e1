#include "config/automation/automation_objects.h"
#include "object_model.h"

namespace vantro::automation {
namespace {

ComPtr<ITypeLib> typeLibrary;

template <class Object>
void Destroy(void* object) {
    delete static_cast<Object*>(static_cast<typename Object::Slots*>(object));
}

template <class Object>
IDispatch* CreateConfigObject(Session* session, DestroyCallback destroy) {
    if (!session) return nullptr;
    return Wrap(new Object(*session), destroy);
}

}  // namespace

ITypeLib* TypeLibrary() {
    if (!typeLibrary) typeLibrary = OA_LoadLib(0);
    return typeLibrary.get();
}

void ReleaseTypeLibrary() {
    typeLibrary = ComPtr<ITypeLib>();
}

IDispatch* CreateCfg3270Object(Session* session) {
    return CreateConfigObject<Cfg3270Object>(session, Cfg3270ObjectDestroy);
}

IDispatch* CreateCfg5250Object(Session* session) {
    return CreateConfigObject<Cfg5250Object>(session, Cfg5250ObjectDestroy);
}

IDispatch* CreateCfgVTObject(Session* session) {
    return CreateConfigObject<CfgVTObject>(session, CfgVTObjectDestroy);
}

}  // namespace vantro::automation

void WINAPI Cfg3270ObjectDestroy(void* object, long) {
    vantro::automation::Destroy<vantro::automation::Cfg3270Object>(object);
}

void WINAPI Cfg5250ObjectDestroy(void* object, long) {
    vantro::automation::Destroy<vantro::automation::Cfg5250Object>(object);
}

void WINAPI CfgVTObjectDestroy(void* object, long) {
    vantro::automation::Destroy<vantro::automation::CfgVTObject>(object);
}
