// The automation entries of the 16-bit program. Its engine library names its type, dispatch and string
// functions in capitals and takes plain texts, since automation strings on Windows 3.x are in the
// program's character set; here they are thin forms of the program's own automation layer.
#pragma once

#include "macro/automation/oa.h"

namespace vantro {

// A type of the program's type library by its GUID as text in braces; nothing when it is unknown.
ITypeInfo* OA_LOADTYPE_A(const char* guid);
// The dispinterface that a class of the type library shows its clients, from the class id (with or
// without braces); nothing for an unknown class. The caller releases it with OA_RELEASE.
ITypeInfo* OA_CREATETYPE(const char* classId);
// The object in a new wrapper of that dispinterface, or nothing (the object is then destroyed).
IDispatch* OA_CREATEDISPATCH(ITypeInfo* dispinterface, DestroyCallback destroy, void* object);
void OA_RELEASE(IUnknown* handle);
// A new automation string that the caller owns; a null text gives a null string.
BSTR OA_SYSALLOCSTRING(const char* text);

// A new application object in its wrapper, whose reference is the caller's; nothing when the type
// library holds no application class. The VT configuration object needs no form of its own: the
// 16-bit program reads the same dispinterface of the type library (automation::CreateCfgVTObject).
IDispatch* CreateApplicationObject16();

}  // namespace vantro
