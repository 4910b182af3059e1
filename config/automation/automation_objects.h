// The factories of the automation objects and the callbacks that destroy them when their wrappers die.
// Each factory gives the dispatch of a new wrapper, whose reference is the caller's, or nothing.
#pragma once

#include "engine/session.h"
#include "macro/automation/com_ptr.h"

namespace vantro::automation {

IDispatch* CreateHostsObject();
// These give nothing without a session.
IDispatch* CreateHostObject(Session* session);
IDispatch* CreateFieldsObject(Session* session);
IDispatch* CreateFieldObject(Session* session, int index);
IDispatch* CreateCfg3270Object(Session* session);
IDispatch* CreateCfg5250Object(Session* session);
IDispatch* CreateCfgVTObject(Session* session);

}  // namespace vantro::automation

// What the automation layer calls back: the application object, which it wraps, and its end; the end
// of each object when its wrapper dies; and the items of the collections.
extern "C" {
void* WINAPI AppDataCreate(long reserved);
void WINAPI AppDataDestroy(void* object, long reserved);
void WINAPI AppObjectDestroy(void* object, long reserved);
void WINAPI HostsCollDestroy(void* object, long reserved);
void WINAPI FieldsCollDestroy(void* object, long reserved);
void WINAPI HostObjectDestroy(void* object, long reserved);
void WINAPI FieldObjectDestroy(void* object, long reserved);
void WINAPI Cfg3270ObjectDestroy(void* object, long reserved);
void WINAPI Cfg5250ObjectDestroy(void* object, long reserved);
void WINAPI CfgVTObjectDestroy(void* object, long reserved);
int WINAPI HostsGetItem(IDispatch* collection, int index, VARIANT* item);
int WINAPI FieldsGetItem(IDispatch* collection, int index, VARIANT* item);
}
