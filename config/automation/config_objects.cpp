#include "config/automation/automation_objects.h"
#include "object_model.h"

namespace vantro::automation {
namespace {

ComPtr<ITypeLib> typeLibrary;

template <class Object>
void DestroyConfigObject(void* object, long) {
    delete static_cast<Object*>(static_cast<typename Object::Slots*>(object));
}

template <class Object>
IDispatch* CreateConfigObject(Session* session) {
    if (!session) return nullptr;
    return Wrap(new Object(*session), DestroyConfigObject<Object>);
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
    return CreateConfigObject<Cfg3270Object>(session);
}

IDispatch* CreateCfg5250Object(Session* session) {
    return CreateConfigObject<Cfg5250Object>(session);
}

IDispatch* CreateCfgVTObject(Session* session) {
    return CreateConfigObject<CfgVTObject>(session);
}

}  // namespace vantro::automation
