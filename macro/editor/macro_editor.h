// The macro editor: one plain window with a sheet for each open macro file, from which macros are
// opened, saved, run and stopped.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantro {

// What the editor asks of the engine that owns it.
class MacroEditorHost {
public:
    // Runs the text as a macro and returns when it has ended: the line of its fault, if any. The name is
    // the file the text came from, or empty.
    virtual std::optional<int> runMacroText(std::string_view name, std::string_view text) = 0;
    virtual void interruptMacro() = 0;
    virtual void continueMacro() = 0;
    virtual void endMacro() = 0;
    virtual bool macroRunning() const = 0;
    virtual bool macroStopped() const = 0;

protected:
    ~MacroEditorHost() = default;
};

class MacroEditor {
public:
    // The window is made hidden; null when it cannot be made.
    static std::unique_ptr<MacroEditor> Create(std::string_view title, MacroEditorHost& host);
    virtual ~MacroEditor() = default;

    virtual void show(bool visible) = 0;
    virtual bool visible() const = 0;
    // Opens the file in a sheet of its own, or in the one sheet when there are not several; false when it
    // cannot be read or the user kept the unsaved text of the sheet it would replace.
    virtual bool open(const std::string& path) = 0;
    virtual void setMultiSheet(bool multiSheet) = 0;
    // Where the window's place is kept.
    virtual void setSettings(std::string_view file, std::string_view section) = 0;
    // Offers to save each sheet with unsaved text (yes or no, the editor closes in any case) and closes
    // the window.
    virtual void close() = 0;
    // The title says whether a macro runs or is stopped.
    virtual void showMacroState() = 0;
    virtual HWND window() const = 0;
};

}  // namespace vantro
