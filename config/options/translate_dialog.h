// The translate-table editor, "XLATEDLG": on its own it edits the global table and writes its overrides;
// as a page of the options dialog it edits the session's private table in the dialog's copy.
#pragma once

#include <windows.h>

#include <string>

#include "engine/session.h"

namespace vantro {

// The menu command; refused by the dispatcher while changing translate tables is disabled.
void ShowTranslateTableDialog(Session& session);

// The editor's state over the controls of a dialog that holds them.
class TranslateEditor {
public:
    // With the profile of a session copy it edits that copy's private table, else the global table.
    void open(HWND dialog, Profile* session);
    bool command(int id, int notification);
    bool scroll(HWND bar, int code, int thumb);
    // As OK: into the copy, or into the global table with its overrides written.
    void store();

private:
    bool isGlobal() const;
    void enableControls() const;
    void setEditForm() const;
    std::string number(int value) const;
    void redrawSide(bool ascii) const;
    void redraw() const;
    void storeEdit(bool ascii);
    void moveTo(bool ascii, int position);

    HWND dialog_ = nullptr;
    Profile* session_ = nullptr;
    bool hex_ = false;
    int ascii_ = 0;
    int ebcdic_ = 0;
    TranslateTable working_{};
};

}  // namespace vantro
