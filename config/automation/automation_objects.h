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

// The application object, which the automation layer wraps, and its end.
void* AppDataCreate(long reserved);
void AppDataDestroy(void* object, long reserved);

}  // namespace vantro::automation
