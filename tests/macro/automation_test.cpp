// The automation objects as a client in the same process sees them: through the type library and the
// dispatch wrappers, on sessions that have no window.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "config/automation/automation_objects.h"
#include "engine/session_table.h"
#include "macro/automation/automation.h"
#include "macro/automation/oa.h"
#include "object_model.h"
#include "shared/menu_command_id.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"
#include "terminal/ui/language.h"

namespace vantro::automation {
namespace {

// A dispatch reference and calls by member name, as a script makes them.
class Client {
public:
    explicit Client(IDispatch* dispatch) : dispatch_(dispatch) {}
    explicit operator bool() const { return static_cast<bool>(dispatch_); }
    IDispatch* get() const { return dispatch_.get(); }

    HRESULT call(const std::wstring& name, WORD flags, std::vector<VARIANT> arguments, VARIANT* result) {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
        if (const HRESULT found = dispatch_->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(found))
            return found;
        // Arguments go last first.
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        if (flags == DISPATCH_PROPERTYPUT) {
            parameters.rgdispidNamedArgs = &named;
            parameters.cNamedArgs = 1;
        }
        const HRESULT invoked =
            dispatch_->Invoke(id, IID_NULL, 0, flags, &parameters, result, nullptr, nullptr);
        for (VARIANT& argument : arguments) VariantClear(&argument);
        return invoked;
    }
    VARIANT get(const std::wstring& name, std::vector<VARIANT> arguments = {}) {
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(call(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(arguments), &result), S_OK);
        return result;
    }
    void put(const std::wstring& name, VARIANT value) {
        EXPECT_EQ(call(name, DISPATCH_PROPERTYPUT, {value}, nullptr), S_OK);
    }
    int number(const std::wstring& name, std::vector<VARIANT> arguments = {}) {
        VARIANT result = get(name, std::move(arguments));
        VariantChangeType(&result, &result, 0, VT_I4);
        return V_I4(&result);
    }
    std::optional<std::string> text(const std::wstring& name, std::vector<VARIANT> arguments = {}) {
        VARIANT result = get(name, std::move(arguments));
        if (V_VT(&result) != VT_BSTR || !V_BSTR(&result)) return std::nullopt;
        std::string converted = OA_AsciiFromStringW(V_BSTR(&result));
        VariantClear(&result);
        return converted;
    }
    Client object(const std::wstring& name, std::vector<VARIANT> arguments = {}) {
        VARIANT result = get(name, std::move(arguments));
        return Client(V_VT(&result) == VT_DISPATCH ? V_DISPATCH(&result) : nullptr);
    }

private:
    ComPtr<IDispatch> dispatch_;
};

VARIANT Short(int value) {
    VARIANT variant;
    VariantInit(&variant);
    V_VT(&variant) = VT_I2;
    V_I2(&variant) = static_cast<short>(value);
    return variant;
}

VARIANT String(std::string_view text) {
    VARIANT variant;
    VariantInit(&variant);
    V_VT(&variant) = VT_BSTR;
    V_BSTR(&variant) = OA_OLESTRFromStringA(text);
    return variant;
}

class Automation : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }

    Session& newSession(SessionType type) {
        Session* session = NewSessionControlBlock();
        EXPECT_NE(session, nullptr);
        InitSessionControlBlock(*session);
        session->profile = DefaultProfile(type, session->number());
        session->block().header.taken = 1;
        ApplyTerminalModel(*session);
        sessions_.push_back(session);
        return *session;
    }
    void close(Session& session) {
        FreeSessionControlBlock(session);
        std::erase(sessions_, &session);
    }
    ~Automation() override {
        for (Session* session : sessions_) FreeSessionControlBlock(*session);
        FreeClosedSessions();
    }

    std::vector<Session*> sessions_;
};

TEST_F(Automation, TheTypeLibraryHoldsEveryTypeInItsOrder) {
    const ComPtr<ITypeLib> library = OA_LoadLib(0);
    ASSERT_TRUE(library);
    const wchar_t* expected[] = {L"_Cfg3270",      L"Cfg3270",    L"_Cfg5250", L"Cfg5250", L"_CfgVT",
                                 L"CfgVT",         L"_Field",     L"Field",    L"_Fields", L"Fields",
                                 L"_Host",         L"Host",       L"_Hosts",   L"Hosts",   L"_IApplication",
                                 L"_DApplication", L"Application"};
    std::vector<std::wstring> names;
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        BSTR name = nullptr;
        library->GetDocumentation(static_cast<INT>(index), &name, nullptr, nullptr, nullptr);
        names.emplace_back(name);
        SysFreeString(name);
    }
    EXPECT_THAT(names, testing::ElementsAreArray(expected));
}

TEST_F(Automation, EveryPlainConfigurationPropertyIsBound) {
    for (int property = 0; property < kConfigPropertyCount; ++property)
        EXPECT_TRUE(HasConfigBinding(static_cast<ConfigProperty>(property)))
            << kConfigPropertyNames[property];
}

TEST_F(Automation, HostMembersAnswerThroughTheTypeLibrary) {
    Session& session = newSession(SessionType::Terminal3270);
    Client host(CreateHostObject(&session));
    ASSERT_TRUE(host);
    EXPECT_EQ(host.number(L"Rows"), 24);
    EXPECT_EQ(host.number(L"Columns"), 80);
    EXPECT_EQ(host.number(L"Index"), session.number());
    EXPECT_EQ(host.number(L"TerminalMode"), 1);
    session.screen().keyboardLock = KeyboardLock::Free;
    EXPECT_EQ(host.number(L"Keyboard"), 0);
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(host.number(L"Keyboard"), -1);
    EXPECT_TRUE(host.object(L"Cfg5250"));
    EXPECT_TRUE(host.object(L"CfgVT"));
}

TEST_F(Automation, ANewLongNameKeepsTheSessionInItsWindowMenu) {
    // The Window menu is found by its title, a text of the language library beside the programs.
    WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH",
                              SystemSettings{}.settingsFile.c_str());
    ASSERT_TRUE(LoadNlsLibrary());
    Session& session = newSession(SessionType::Terminal3270);
    StoreText(session.block().identity.shortName, "A");
    HWND window =
        CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    HMENU bar = CreateMenu();
    HMENU windows = CreatePopupMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windows),
                GetUiString(UiStringId::WindowMenuTitle).c_str());
    SetMenu(window, bar);
    session.block().header.window = ToHandle32(window);

    Client(CreateHostObject(&session)).object(L"Cfg3270").put(L"LongName", String("Payroll"));
    char entry[64] = {};
    GetMenuStringA(windows, static_cast<UINT>(ToInt(MenuCommandId::FirstSession) + session.number()), entry,
                   sizeof entry, MF_BYCOMMAND);
    EXPECT_STREQ(entry, "A - Payroll");
    session.block().header.window = 0;
    DestroyWindow(window);
}

TEST_F(Automation, AnObjectWhoseSessionClosedFindsNoSessionAlsoWhenTheSlotIsTakenAgain) {
    Session& first = newSession(SessionType::Terminal3270);
    const int slot = first.number();
    Client host(CreateHostObject(&first));
    Client config = host.object(L"Cfg3270");
    close(first);
    FreeClosedSessions();
    Session& second = newSession(SessionType::Terminal3270);
    ASSERT_EQ(second.number(), slot);
    EXPECT_EQ(host.number(L"Rows"), 0);
    EXPECT_EQ(host.number(L"Keys", {String("abc")}), 99);
    EXPECT_EQ(host.text(L"Text"), std::nullopt);
    EXPECT_EQ(config.number(L"TypeAhead"), 0);
    EXPECT_FALSE(host.object(L"Fields"));
}

TEST_F(Automation, HostsCountsSlotsAndItsEnumerationEndsAtTheFirstEmptySlot) {
    Session& first = newSession(SessionType::Terminal3270);
    Session& second = newSession(SessionType::Terminal3270);
    Session& third = newSession(SessionType::Terminal5250);
    close(second);
    Client hosts(CreateHostsObject());
    EXPECT_EQ(hosts.number(L"Count"), 2);
    EXPECT_EQ(hosts.object(L"Item", {Short(third.number())}).number(L"TerminalMode"), 4);
    EXPECT_FALSE(hosts.object(L"Item", {Short(second.number())}));

    VARIANT enumerator = hosts.get(L"_NewEnum");
    ASSERT_EQ(V_VT(&enumerator), VT_UNKNOWN);
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(V_UNKNOWN(&enumerator)->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(items.put())),
              S_OK);
    VariantClear(&enumerator);
    std::vector<int> seen;
    VARIANT item;
    ULONG fetched = 0;
    while (items->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        seen.push_back(Client(V_DISPATCH(&item)).number(L"Index"));
    }
    EXPECT_THAT(seen, testing::ElementsAre(first.number()));
}

TEST_F(Automation, WordSplitsAtRunsOfSeparators) {
    void* object = AppDataCreate(0);
    const ComPtr<ITypeInfo> type =
        OA_LoadType_A(OA_LoadLib(0).get(), "{D686594C-14EC-11CF-85D5-CA182533E812}");
    Client app(OA_CreateDispatch(type.get(), AppDataDestroy, object, 0));
    ASSERT_TRUE(app);
    EXPECT_EQ(app.text(L"Word", {String("a,,b c"), String(", "), Short(2)}), "b");
    EXPECT_EQ(app.text(L"Word", {String("a,,b c"), String(", "), Short(3)}), "c");
    EXPECT_EQ(app.text(L"Word", {String("a,,b c"), String(", "), Short(4)}), std::nullopt);
    EXPECT_EQ(app.text(L"Word", {String("a,,b c"), String(", "), Short(0)}), std::nullopt);
}

HRESULT StopEveryCall() {
    return E_ABORT;
}

TEST_F(Automation, AFailingCallHookStopsEveryMemberBeforeItActs) {
    Session& session = newSession(SessionType::Terminal3270);
    Client config(CreateCfg3270Object(&session));
    SetMacroCallHook(StopEveryCall);
    VARIANT on = Short(-1);
    EXPECT_EQ(config.call(L"TypeAhead", DISPATCH_PROPERTYPUT, {on}, nullptr), E_ABORT);
    SetMacroCallHook(nullptr);
    EXPECT_FALSE(session.profile.typeAhead);
    config.put(L"TypeAhead", Short(-1));
    EXPECT_TRUE(session.profile.typeAhead);
}

TEST_F(Automation, ChangesAreReportedOnceAndTheStatusLineApart) {
    Session& session = newSession(SessionType::Terminal3270);
    Client host(CreateHostObject(&session));
    session.block().api.accumulated = ChangeBits::Cursor;
    EXPECT_EQ(host.number(L"OIAUpdated"), 0);
    EXPECT_EQ(host.number(L"PSUpdated"), -1);
    EXPECT_EQ(host.number(L"PSUpdated"), 0);
    session.block().api.accumulated = ChangeBits::Oia;
    EXPECT_EQ(host.number(L"PSUpdated"), 0);
    EXPECT_EQ(host.number(L"OIAUpdated"), -1);
}

TEST_F(Automation, TheCursorMovesOnlyToPositionsOfTheScreenInBlockMode) {
    Session& session = newSession(SessionType::Terminal3270);
    Client host(CreateHostObject(&session));
    session.screen().cursor = 0;
    host.put(L"Cursor", Short(81));
    EXPECT_EQ(host.number(L"Cursor"), 1) << "outside block mode";
    session.block().options.blockMode = 1;
    for (const int outside : {0, session.screenSize() + 1}) {
        host.put(L"Cursor", Short(outside));
        EXPECT_EQ(host.number(L"Cursor"), 1) << outside;
    }
    host.put(L"Cursor", Short(81));
    EXPECT_EQ(host.number(L"Cursor"), 81);
}

TEST_F(Automation, FieldsOfA5250ScreenAreCountedEnumeratedAndAFieldBeyondThemIsEmpty) {
    Session& session = newSession(SessionType::Terminal5250);
    session.block().options.blockMode = 1;
    FieldList& fields = session.fields();
    fields.count = 5;
    for (int field = 0; field < 5; ++field) {
        fields.entries[field].first = 81 + field * 10;
        fields.entries[field].length = 5;
        fields.entries[field].formatWord = 0x4000;
    }
    Client collection(CreateFieldsObject(&session));
    EXPECT_EQ(collection.number(L"Count"), 5);
    Client second = collection.object(L"Item", {Short(1)});
    EXPECT_EQ(second.number(L"Pos"), 91);
    EXPECT_EQ(second.number(L"Attr"), 0x4000);

    Client beyond = collection.object(L"Item", {Short(7)});
    ASSERT_TRUE(beyond);
    for (const wchar_t* member : {L"Length", L"Pos", L"Attr", L"ExtAttr", L"IsNumeric", L"IsProtected",
                                  L"IsBold", L"IsPenSelectable", L"IsHidden", L"IsModified"})
        EXPECT_EQ(beyond.number(member), 0) << member;

    VARIANT enumerator = collection.get(L"_NewEnum");
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(V_UNKNOWN(&enumerator)->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(items.put())),
              S_OK);
    VariantClear(&enumerator);
    VARIANT batch[8];
    ULONG fetched = 0;
    EXPECT_EQ(items->Next(8, batch, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 5u);
    for (ULONG item = 0; item < fetched; ++item) VariantClear(&batch[item]);
}

TEST_F(Automation, ProfileStringsListKeysAndAnEmptyValueDeletesItsKey) {
    char folder[MAX_PATH];
    GetTempPath(MAX_PATH, folder);
    const std::string file = std::string(folder) + "automation_test.ini";
    DeleteFile(file.c_str());
    const ComPtr<ITypeInfo> type =
        OA_LoadType_A(OA_LoadLib(0).get(), "{D686594C-14EC-11CF-85D5-CA182533E812}");
    Client app(OA_CreateDispatch(type.get(), AppDataDestroy, AppDataCreate(0), 0));
    ASSERT_TRUE(app);
    const auto write = [&](const char* key, const char* value) {
        EXPECT_EQ(app.call(L"WriteProfileString", DISPATCH_METHOD,
                           {String("Macro"), String(key), String(value), String(file)}, nullptr),
                  S_OK);
    };
    write("One", "1");
    write("Two", "2");
    EXPECT_EQ(app.text(L"GetProfileString", {String("Macro"), String(""), String(file)}), "One\nTwo\n");
    write("One", "");
    EXPECT_EQ(app.text(L"GetProfileString", {String("Macro"), String("One"), String(file)}), std::nullopt);
    EXPECT_EQ(app.text(L"GetProfileString", {String("Macro"), String("Two"), String(file)}), "2");
    write("", "");
    EXPECT_EQ(app.text(L"GetProfileString", {String("Macro"), String(""), String(file)}), std::nullopt);
    DeleteFile(file.c_str());
}

}  // namespace
}  // namespace vantro::automation
