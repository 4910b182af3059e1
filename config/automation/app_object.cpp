#include <array>

#include "config/automation/automation_objects.h"
#include "engine/frontend.h"
#include "macro/automation/automation.h"
#include "object_model.h"
#include "shared/system_settings.h"
#include "terminal/paint/colors.h"
#include "terminal/ui/intro_dialog.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_profiles.h"
#include "terminal/window/session_window.h"

namespace vantro::automation {
namespace {

// A profile read gives at most this many characters.
constexpr DWORD kProfileStringBuffer = 4000;

Session* SessionInSlot(int slot) {
    return slot >= 0 && slot < MaximumSessions() ? SessionAt(slot) : nullptr;
}

// The word'th word (from 1) of the text, words being separated by runs of the separators.
std::string NthWord(std::string_view text, std::string_view separators, int word) {
    std::size_t start = 0;
    for (int n = 1;; ++n) {
        start = text.find_first_not_of(separators, start);
        if (start == std::string_view::npos) return {};
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (n == word) return std::string(text.substr(start, end - start));
        start = end;
    }
}

const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

std::string AutomationWord(std::string_view text, std::string_view separators, int word) {
    return word <= 0 ? std::string() : NthWord(text, separators, word);
}

}  // namespace

class HostsColl final : public HostsCollInterface {
public:
    using Slots = HostsCollInterface;

    void own(IDispatch* dispatch) { dispatch_ = dispatch; }

    short STDMETHODCALLTYPE get_Count() override {
        int count = 0;
        for (int slot = 0; slot < MaximumSessions(); ++slot) count += SessionAt(slot) != nullptr;
        return static_cast<short>(count);
    }
    IDispatch* STDMETHODCALLTYPE get_Item(short index) override {
        return CreateHostObject(SessionInSlot(index));
    }
    IUnknown* STDMETHODCALLTYPE get__NewEnum() override { return OA_CreateEnum(dispatch_, HostsGetItem); }

private:
    // Not a reference: the wrapper owns the object.
    IDispatch* dispatch_ = nullptr;
};

class AppObject final : public AppObjectInterface {
public:
    using Slots = AppObjectInterface;

    void STDMETHODCALLTYPE _DoEvents() override { PumpMessages(); }
    void STDMETHODCALLTYPE _Notify(short) override {}
    void STDMETHODCALLTYPE _AboutBox(long owner) override {
        ShowAboutBox(reinterpret_cast<HWND>(static_cast<LONG_PTR>(owner)), true);
    }
    IDispatch* STDMETHODCALLTYPE get_CurrentHost() override {
        return CreateHostObject(SessionFromWindow(MainWindow()));
    }
    IDispatch* STDMETHODCALLTYPE get_Hosts() override { return CreateHostsObject(); }
    void STDMETHODCALLTYPE StartSession(BSTR profile) override {
        if (ConnectedSessionCount() >= MaximumSessions()) return;
        Session* session = NewSessionControlBlock();
        if (!session) return;
        InitSessionControlBlock(*session);
        ReadSessionProfile(*session, Text(profile), std::nullopt);
        session->block().api.silentConnect = 1;
        StartNewSession(*session);
    }
    short STDMETHODCALLTYPE NewSession() override {
        Session* session = NewSessionControlBlock();
        if (!session) return 0;
        session->block().api.silentConnect = 1;
        return static_cast<short>(session->number());
    }
    void STDMETHODCALLTYPE DelSession(short index) override {
        Session* session = SessionAt(index);
        if (session && !WindowOf(*session)) FreeSessionControlBlock(*session);
    }
    void STDMETHODCALLTYPE SystemColor(short color, short red, short green, short blue) override {
        if (color >= 0 && color < kLogicalColorCount) SetPaletteColor(color, red, green, blue);
    }
    BSTR STDMETHODCALLTYPE Word(BSTR text, BSTR separators, short word) override {
        return Result(AutomationWord(Text(text), Text(separators), word));
    }
    BSTR STDMETHODCALLTYPE GetProfileString(BSTR section, BSTR key, BSTR file) override {
        const std::string sectionName = Text(section), keyName = Text(key), fileName = Text(file);
        std::string value(kProfileStringBuffer, '\0');
        const DWORD length = GetPrivateProfileStringA(sectionName.c_str(), OrNull(keyName), "", value.data(),
                                                      kProfileStringBuffer, fileName.c_str());
        value.resize(length);
        // The names of a section come separated by nulls.
        if (keyName.empty()) {
            for (char& character : value) {
                if (character == '\0') character = '\n';
            }
            if (!value.empty() && value.back() != '\n') value += '\n';
        }
        return Result(value);
    }
    void STDMETHODCALLTYPE WriteProfileString(BSTR section, BSTR key, BSTR value, BSTR file) override {
        const std::string sectionName = Text(section), keyName = Text(key), text = Text(value),
                          fileName = Text(file);
        WritePrivateProfileStringA(sectionName.c_str(), OrNull(keyName),
                                   keyName.empty() ? nullptr : OrNull(text), fileName.c_str());
    }
    VARIANT_BOOL STDMETHODCALLTYPE get_EditorVisible() override {
        const EditorVisibility& editor = CurrentEditorVisibility();
        return AsVariantBool(editor.visible && editor.visible());
    }
    void STDMETHODCALLTYPE put_EditorVisible(VARIANT_BOOL visible) override {
        if (const EditorVisibility& editor = CurrentEditorVisibility(); editor.show)
            editor.show(visible != 0);
    }
};

Session* SessionOfItem(int index) {
    return SessionInSlot(index);
}

namespace {

AppObject* application = nullptr;

}  // namespace

IDispatch* CreateHostsObject() {
    auto* hosts = new HostsColl;
    IDispatch* dispatch = Wrap(hosts, HostsCollDestroy);
    if (dispatch) hosts->own(dispatch);
    return dispatch;
}

AppObject*& Application() {
    return application;
}

}  // namespace vantro::automation

using vantro::automation::AppObject, vantro::automation::AppObjectInterface, vantro::automation::HostsColl,
    vantro::automation::HostsCollInterface;

int WINAPI HostsGetItem(IDispatch*, int index, VARIANT* item) {
    vantro::Session* session = vantro::automation::SessionOfItem(index);
    if (!session) return 0;
    if (item) vantro::OA_VariantFromDisp(item, vantro::automation::CreateHostObject(session));
    return -1;
}

void WINAPI HostsCollDestroy(void* object, long) {
    delete static_cast<HostsColl*>(static_cast<HostsCollInterface*>(object));
}

void* WINAPI AppDataCreate(long) {
    vantro::automation::TypeLibrary();
    AppObject* created = new AppObject;
    vantro::automation::Application() = created;
    return static_cast<AppObjectInterface*>(created);
}

void WINAPI AppObjectDestroy(void* object, long) {
    delete static_cast<AppObject*>(static_cast<AppObjectInterface*>(object));
}

void WINAPI AppDataDestroy(void* object, long reserved) {
    AppObject*& live = vantro::automation::Application();
    if (object && static_cast<AppObjectInterface*>(live) == object) live = nullptr;
    AppObjectDestroy(object, reserved);
    vantro::automation::ReleaseTypeLibrary();
}
