#include "macro/automation/application.h"

#include "macro/automation/automation.h"
#include "macro/automation/oa.h"

namespace vantro {
namespace {

AutomationAppRecord* registered = nullptr;
// Not a reference: the wrapper tells when it dies.
IDispatch* liveApplication = nullptr;

std::wstring Wide(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

GUID ClassIdOf(const AutomationAppRecord& record) {
    GUID id{};
    const std::string_view text =
        std::string_view(record.classId).substr(record.classId.starts_with('*') ? 1 : 0);
    CLSIDFromString(Wide(text).c_str(), &id);
    return id;
}

std::string ProgramPath() {
    std::string path(MAX_PATH, '\0');
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

bool WriteDefaultValue(HKEY root, const std::string& key, std::string_view value) {
    HKEY opened = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG written =
        RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(opened);
    return written == ERROR_SUCCESS;
}

// The entries by which a client finds the program: its ProgID, its class and how to start it.
bool WriteClassEntries(HKEY root, const std::string& prefix, const AutomationAppRecord& record,
                       std::string_view classId) {
    const std::string classKey = prefix + "CLSID\\" + std::string(classId);
    const std::string server = "\"" + ProgramPath() + "\" /Automation";
    return WriteDefaultValue(root, prefix + record.progId, record.name) &&
           WriteDefaultValue(root, prefix + record.progId + "\\CLSID", classId) &&
           WriteDefaultValue(root, classKey, record.name) &&
           WriteDefaultValue(root, classKey + "\\ProgID", record.progId) &&
           WriteDefaultValue(root, classKey + "\\LocalServer32", server);
}

void RegisterClassEntries(const AutomationAppRecord& record) {
    const std::string_view classId =
        std::string_view(record.classId).substr(record.classId.starts_with('*') ? 1 : 0);
    // A user without the right to write the machine's classes has classes of their own.
    if (!WriteClassEntries(HKEY_CLASSES_ROOT, "", record, classId))
        WriteClassEntries(HKEY_CURRENT_USER, "Software\\Classes\\", record, classId);
}

void WINAPI ApplicationDied(void* object, long reserved) {
    liveApplication = nullptr;
    if (registered && registered->destroy) registered->destroy(object, reserved);
}

class ApplicationClass final : public ComObject<ApplicationClass, IClassFactory, IID_IClassFactory> {
public:
    ApplicationClass(AppCreateDispatch create, AutomationAppRecord& record)
        : create_(create), record_(record) {}
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        const ComPtr<IDispatch> application(create_(record_));
        if (!application) return E_OUTOFMEMORY;
        return application->QueryInterface(iid, result);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    friend ComObject;
    ~ApplicationClass() = default;

    const AppCreateDispatch create_;
    AutomationAppRecord& record_;
};

}  // namespace

bool OA_InitializeApplication(AutomationAppRecord& record, std::string_view) {
    if (FAILED(OleInitialize(nullptr))) return false;
    registered = &record;
    record.initialized = true;
    return true;
}

ComPtr<ITypeInfo> OA_GetType(const AutomationAppRecord& record) {
    const ComPtr<ITypeLib> library = OA_LoadLib(0);
    ComPtr<ITypeInfo> type;
    if (!library || FAILED(library->GetTypeInfoOfGuid(ClassIdOf(record), type.put()))) return {};
    return type;
}

IDispatch* OA_AppCreateDispatch(AutomationAppRecord& record) {
    if (liveApplication) {
        liveApplication->AddRef();
        return liveApplication;
    }
    if (!record.initialized || !record.create) return nullptr;
    // The class's default interface is the dispinterface that clients see.
    const ComPtr<ITypeInfo> type = OA_GetType(record);
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> dispinterface;
    if (!type || FAILED(type->GetRefTypeOfImplType(0, &reference)) ||
        FAILED(type->GetRefTypeInfo(reference, dispinterface.put())))
        return nullptr;
    void* object = record.create(0);
    if (!object) return nullptr;
    liveApplication = OA_CreateDispatch(dispinterface.get(), ApplicationDied, object, 0);
    return liveApplication;
}

ComPtr<IClassFactory> OA_CreateClass(ITypeInfo* type, AppCreateDispatch create, int,
                                     AutomationAppRecord& record) {
    if (!type || !create) return {};
    return ComPtr<IClassFactory>(new ApplicationClass(create, record));
}

bool OA_RegisterClassObjectA(IClassFactory* classObject, std::string_view, int, DWORD& registration) {
    if (!classObject || !registered) return false;
    if (FAILED(CoRegisterClassObject(ClassIdOf(*registered), classObject, CLSCTX_LOCAL_SERVER,
                                     REGCLS_MULTIPLEUSE, &registration)))
        return false;
    // Only now can a client that finds the entries reach the running program.
    RegisterClassEntries(*registered);
    return true;
}

void OA_UninitializeApplication(AutomationAppRecord& record) {
    if (record.registration) CoRevokeClassObject(record.registration);
    record.registration = 0;
    record.classObject = ComPtr<IClassFactory>();
    if (record.initialized) OleUninitialize();
    record.initialized = false;
    if (registered == &record) registered = nullptr;
}

IDispatch* NewApplicationDispatch() {
    return registered ? OA_AppCreateDispatch(*registered) : nullptr;
}

}  // namespace vantro
