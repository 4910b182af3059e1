// The controls of the toolbar options, poppad and keyboard dialogs, and the pictures of the toolbar and
// the poppads.
#pragma once

#define IDB_TOOLBAR_SMALL 263
#define IDB_TOOLBAR_LARGE 369
#define IDI_POPPAD 226

// Toolbar options.
#define IDC_TOOLBAR_LARGE 385
#define IDC_TOOLBAR_TOOLTIPS 386

// The poppad editor.
#define IDC_POPPAD_LABEL 325
#define IDC_POPPAD_ENTRIES 327
#define IDC_POPPAD_DELETE 328
#define IDC_POPPAD_ADD 329
#define IDC_POPPAD_UP 330
#define IDC_POPPAD_DOWN 331
#define IDC_POPPAD_CHANGE 332
#define IDC_POPPAD_SAVE_AS 333
#define IDC_POPPAD_LOAD 334
#define IDC_POPPAD_DESCRIPTION 446

// The save dialog of key maps.
#define IDC_NAME_COMBO 212
#define IDC_NAME_DELETE 214

// The keyboard mapper: the key buttons of its picture have the key codes as ids.
#define IDC_MAPPER_NORMAL 550
#define IDC_MAPPER_SHIFT 551
#define IDC_MAPPER_CTRL 552
#define IDC_MAPPER_SHIFT_CTRL 553
#define IDC_MAPPER_ALT 554
#define IDC_MAPPER_NORMAL_TEXT 555
#define IDC_MAPPER_SHIFT_TEXT 556
#define IDC_MAPPER_CTRL_TEXT 557
#define IDC_MAPPER_SHIFT_CTRL_TEXT 558
#define IDC_MAPPER_ALT_TEXT 559
#define IDC_MAPPER_KEY_NAME 350
#define IDC_MAPPER_ASSIGN 442
#define IDC_MAPPER_REMOVE 344
#define IDC_MAPPER_REMOVE_ALL 345
#define IDC_MAPPER_CLEAR 346
#define IDC_MAPPER_SHOW_KEYS 347
#define IDC_MAPPER_LOAD 348
#define IDC_MAPPER_SAVE_AS 349
#define IDC_MAPPER_DESCRIPTION 443
#define IDC_SHOWKEYS_LIST 352
#define IDC_SHOWKEYS_PRINT 351
