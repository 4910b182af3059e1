// Control ids that many dialogs share. Each header of this folder serves resource scripts and code alike.
#pragma once

#define IDC_STATIC (-1)
#define IDC_HELP_BUTTON 911

// The icon in each emulator program's own resources, which its windows show.
#define IDI_PROGRAM 1
