/*
 * Holds the state of a macro run together with the editor, and puts both behind the SCBE
 * functions. Source from a file or from an editor sheet goes into MacroEngine::run, which stays on
 * the stack until RunBasic returns. Stop, continue and end requests that arrive meanwhile just
 * change flags and refresh the editor; the call gate reads those flags when the macro next calls
 * into the program. A static pointer tells the gate, which takes no arguments, whose flags to
 * read.
 */
#include "macro/engine/macro_engine.h"

#include <optional>
#include <vector>

#include "engine/frontend.h"
#include "macro/automation/com_ptr.h"
#include "macro/editor/macro_editor.h"
#include "macro/engine/basic_host.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"

namespace vantro {

// A macro file larger than this is no macro.
constexpr std::size_t kLargestMacroFile = 4 << 20;

// Needs a successful attach() before editor() is used, since that dereferences the pointer
// unchecked. The stopped and ending flags have meaning just while a macro runs, and run() clears
// them at both ends.
class MacroEngine final : public MacroEditorHost {
public:
    MacroEngine(std::string_view title, ApplicationSource application)
        : title_(title), application_(application) {}
    // The editor was given this object as its host, so it is closed while the host's members still
    // exist.
    ~MacroEngine() {
        if (editor_) editor_->close();
    }

    bool attach() {
        // Asked first, so that no editor window is made on a system without the engine.
        if (!BasicAvailable()) return false;
        editor_ = MacroEditor::Create(title_, *this);
        return editor_ != nullptr;
    }

    MacroEditor& editor() { return *editor_; }
    const MacroEditor& editor() const { return *editor_; }
    void setHiddenCode(std::string_view code) { hiddenCode_ = code; }

    bool running() const { return running_; }
    bool stopped() const { return running_ && stopped_; }
    // Sets a flag and returns at once; the macro goes on until its next call enters callGate().
    void interrupt() {
        if (running_) stopped_ = true;
        showState();
    }
    void resume() {
        stopped_ = false;
        showState();
    }
    // Clearing the stop keeps stopped() from reporting a paused macro that is already on its way
    // out.
    void end() {
        if (running_) ending_ = true;
        stopped_ = false;
        showState();
    }

    // Runs one macro to its end and shows its fault.
    std::optional<ScriptFault> run(std::string_view name, std::string_view source) {
        // Holds the reference for the whole run and releases it when run() returns.
        ComPtr<IDispatch> globals(application_ ? application_() : nullptr);
        running_ = true;
        stopped_ = false;
        ending_ = false;
        // The earlier value is put back afterwards, so a run of a second engine nested in this one
        // leaves the gate pointing at the outer engine again.
        MacroEngine* const outer = std::exchange(current_, this);
        showState();
        BasicResult result = RunBasic(hiddenCode_, source, globals.get());
        current_ = outer;
        // Copied because the flags are cleared next, before any message box opens; while the box
        // is up, the menu and the editor then see an idle engine.
        const bool ended = ending_;
        running_ = stopped_ = ending_ = false;
        showState();
        // A macro that was told to end fails at its next call; that is no fault to show.
        if (ended) return result.fault ? result.fault : ScriptFault{};
        if (result.outcome == BasicOutcome::Unavailable) {
            ShowMessage(nullptr, UiStringId::MacroEngineUnavailable, MessageIcon::Error);
            return ScriptFault{};
        }
        if (result.fault) showFault(name, *result.fault);
        return result.fault;
    }

    // Succeeds at once when no macro runs. Otherwise it holds a stopped macro here, inside its own
    // call, until it is continued or ended, and answers E_ABORT when it is to end.
    static HRESULT callGate() {
        MacroEngine* const engine = current_;
        if (!engine) return S_OK;
        // Loops because a wait can return with the macro still stopped; an aborted wait ends the
        // macro just when a quit message is pending.
        while (engine->stopped_ && !engine->ending_) {
            const WaitResult wait =
                WaitUntil([engine] { return !engine->stopped_ || engine->ending_; }, kNoTimeLimit);
            if (wait == WaitResult::Aborted && QuitPending()) engine->ending_ = true;
        }
        // Covers a macro that was never stopped, so that closing the program ends it too.
        if (!engine->ending_ && QuitPending()) engine->ending_ = true;
        return engine->ending_ ? E_ABORT : S_OK;
    }

    // MacroEditorHost
    std::optional<int> runMacroText(std::string_view name, std::string_view text) override {
        if (running_) return std::nullopt;
        const std::optional<ScriptFault> fault = run(name, text);
        if (!fault || fault->line == 0) return std::nullopt;
        return fault->line;
    }
    void interruptMacro() override { interrupt(); }
    void continueMacro() override { resume(); }
    void endMacro() override { end(); }
    bool macroRunning() const override { return running_; }
    bool macroStopped() const override { return stopped(); }

private:
    void showState() {
        if (editor_) editor_->showMacroState();
    }

    // Looks without removing, so the quit message stays queued for the message loop that has to
    // act on it.
    static bool QuitPending() {
        MSG message;
        return PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    }

    // Over the editor when it shows, else over whatever window the user works in.
    void showFault(std::string_view name, const ScriptFault& fault) const {
        HWND owner = editor_ && editor_->visible() ? editor_->window() : GetActiveWindow();
        ShowMessageOver(owner, FormatScriptFault(name, fault), MessageIcon::Error, title_);
    }

    static inline MacroEngine* current_ = nullptr;

    std::string title_;
    ApplicationSource application_;
    std::string hiddenCode_;
    std::unique_ptr<MacroEditor> editor_;
    bool running_ = false;
    bool stopped_ = false;
    bool ending_ = false;
};

namespace {

// Returns a view into the same text. For two spaces, "x = 1" and a line break, first is 2 and the
// last is 6, giving 5 characters. Blank text returns early, because substr would throw on npos.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Trims before looking for quotes, so blanks around a quoted name do no harm; blanks inside the
// quotes are kept.
std::string Unquoted(std::string_view name) {
    name = Trimmed(name);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    return std::string(name);
}

}  // namespace

// Defined here, where MacroEngine is a complete type; the header just declares it, and a delete
// there would not run its destructor.
void MacroEngineDeleter::operator()(MacroEngine* engine) const {
    delete engine;
}

std::string FormatScriptFault(std::string_view name, const ScriptFault& fault) {
    std::string text = name.empty() ? GetUiString(UiStringId::MacroUntitled) : std::string(name);
    text += "\r\n";
    if (fault.line > 0) text += FormatUiString(UiStringId::MacroFaultPlace, fault.line, fault.column);
    text += fault.description;
    if (!Trimmed(fault.sourceLine).empty()) {
        text += "\r\n\r\n";
        text += Trimmed(fault.sourceLine);
    }
    return text;
}

HRESULT MacroCallGate() {
    return MacroEngine::callGate();
}

MacroEngineHandle SCBE_Attach(std::string_view title, ApplicationSource application) {
    MacroEngineHandle engine(new MacroEngine(title, application));
    // A failed attach destroys the engine again, so the caller gets either a usable one or null.
    if (!engine->attach()) engine.reset();
    return engine;
}

void SCBE_DetachNoCancel(MacroEngineHandle& engine) {
    if (!engine) return;
    engine->end();
    // A macro that runs has the engine on its stack; it ends at its next call, and the engine stays.
    if (!engine->running()) engine.reset();
}

void SCBE_VisiblePut(MacroEngine& engine, bool visible) {
    engine.editor().show(visible);
}

bool SCBE_Visible(const MacroEngine& engine) {
    return engine.editor().visible();
}

void SCBE_SetIni(MacroEngine& engine, std::string_view settingsFile, std::string_view section) {
    engine.editor().setSettings(settingsFile, section);
}

void SCBE_SetHiddenCode(MacroEngine& engine, std::string_view code) {
    engine.setHiddenCode(code);
}

void SCBE_MultiSheetPut(MacroEngine& engine, bool multiSheet) {
    engine.editor().setMultiSheet(multiSheet);
}

bool SCBE_RunMacro(MacroEngine& engine, std::string_view fileName) {
    // A second run would reset the flags of the macro already on the stack.
    if (engine.running()) return false;
    const std::string path = Unquoted(fileName);
    const std::optional<Bytes> source = ReadWholeFile(path, kLargestMacroFile);
    if (!source) {
        ShowMessage(nullptr, FormatUiString(UiStringId::MacroFileUnreadable, path), MessageIcon::Error);
        return false;
    }
    // run() returns a fault for anything but a full run, so no value means success.
    return !engine.run(path, AsText(*source));
}

void SCBE_EditMacro(MacroEngine& engine) {
    MacroEditor& editor = engine.editor();
    // Shown first, since bringing a hidden window to the front does not make it visible.
    editor.show(true);
    SetForegroundWindow(editor.window());
}

bool SCBE_LoadMacro(MacroEngine& engine, std::string_view fileName) {
    return engine.editor().open(Unquoted(fileName));
}

void SCBE_Interrupt(MacroEngine& engine) {
    engine.interrupt();
}

void SCBE_Continue(MacroEngine& engine) {
    engine.resume();
}

// A paused macro is neither active nor idle.
bool SCBE_IsActive(const MacroEngine& engine) {
    return engine.running() && !engine.stopped();
}

bool SCBE_IsStopped(const MacroEngine& engine) {
    return engine.stopped();
}

bool SCBE_IsIdle(const MacroEngine& engine) {
    return !engine.running();
}

}  // namespace vantro
