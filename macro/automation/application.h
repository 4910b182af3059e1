// The running program as an automation application: its class object, registered at start-up under its
// class id and ProgID so that outside clients reach it, and the application object that the class
// object and the Basic host hand out.
#pragma once

#include <string>
#include <string_view>

#include "macro/automation/com_ptr.h"

namespace vantro {

using AppCreateCallback = void*(WINAPI*)(long reserved);
using AppDestroyCallback = void(WINAPI*)(void* object, long reserved);

// What the program hands to the automation layer and keeps for the whole run.
struct AutomationAppRecord {
    // Zero once the registration has failed.
    int size = 0;
    // "*{...}": the class id of the application class of the type library.
    std::string classId;
    std::string name;
    std::string progId;
    AppCreateCallback create = nullptr;
    AppDestroyCallback destroy = nullptr;
    ComPtr<IClassFactory> classObject;
    DWORD registration = 0;
    // Set by OA_InitializeApplication.
    bool initialized = false;
};

// Starts COM. False when it could not be started.
bool OA_InitializeApplication(AutomationAppRecord& record, std::string_view commandLine);
// The application class of the program's type library.
ComPtr<ITypeInfo> OA_GetType(const AutomationAppRecord& record);
// A new application object in its wrapper, or the one that lives already; the reference is the caller's.
IDispatch* OA_AppCreateDispatch(AutomationAppRecord& record);
using AppCreateDispatch = IDispatch* (*)(AutomationAppRecord& record);
// The class object that hands out the application object to clients.
ComPtr<IClassFactory> OA_CreateClass(ITypeInfo* type, AppCreateDispatch create, int reserved,
                                     AutomationAppRecord& record);
// Makes the class object reachable by outside clients, and enters the class id, the ProgID and the
// command line that starts the program for a client ("<program> /Automation") in the registry; false
// when it could not be registered.
bool OA_RegisterClassObjectA(IClassFactory* classObject, std::string_view name, int reserved,
                             DWORD& registration);
// Withdraws the class object and ends COM.
void OA_UninitializeApplication(AutomationAppRecord& record);

}  // namespace vantro
