// The controls of the save-screen and printing dialogs.
#pragma once

#define IDC_SAVE_APPEND 380
#define IDC_SAVE_REPLACE 381
#define IDC_SAVE_ASCII 447
#define IDC_SAVE_ANSI 448
#define IDC_PRINT_ABORT_TEXT 470
