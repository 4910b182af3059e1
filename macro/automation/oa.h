// The automation layer: it makes dispatch wrappers and enumerators from the program's own type library
// around plain objects whose virtual slots are the members of an interface, registers the running
// program so that outside clients reach it, and converts strings between automation and the program.
#pragma once

#include <string>
#include <string_view>

#include "macro/automation/com_ptr.h"

namespace vantro {

// Called when the last reference to a wrapper goes: it destroys the object (which may be none).
// Standard calls, so that the 32-bit program can export them under their plain decorated names.
using DestroyCallback = void(WINAPI*)(void* object, long reserved);
// Gives the item of a collection with that 0-based index in the variant (when there is one) and -1, or 0
// when there is no such item: enumeration ends there.
using GetItemCallback = int(WINAPI*)(IDispatch* collection, int index, VARIANT* item);

// The program's own type library. Nothing when the program has none.
ComPtr<ITypeLib> OA_LoadLib(int reserved);
// A type of the library by its GUID as text in braces. Nothing for an unknown GUID.
ComPtr<ITypeInfo> OA_LoadType_A(ITypeLib* library, std::string_view guid);
void OA_Release(IUnknown* handle);

// A wrapper whose members call the object's slots as the dispinterface type describes them; its
// reference is the caller's. When the wrapper dies it calls destroy with the object. Nothing when the
// type is not a dispinterface of an interface; the object is then destroyed.
IDispatch* OA_CreateDispatch(ITypeInfo* dispinterface, DestroyCallback destroy, void* object, long reserved);
// The object behind a wrapper that OA_CreateDispatch made, else none.
void* OA_GetDispatchData(IDispatch* dispatch);
// An enumerator (IEnumVARIANT) that asks the callback for items 0, 1, 2 ... until it reports the end.
IUnknown* OA_CreateEnum(IDispatch* collection, GetItemCallback getItem);
// The variant takes over the reference.
void OA_VariantFromDisp(VARIANT* variant, IDispatch* dispatch);

// An automation string in the program's character set; empty for a null string.
std::string OA_AsciiFromStringW(BSTR text);
// A new automation string that the caller owns.
BSTR OA_OLESTRFromStringA(std::string_view text);

}  // namespace vantro
