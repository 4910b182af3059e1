// The controls of the Paste Special dialog. The buttons' ids are the paste modes and separators they choose.
#pragma once

#define IDC_PASTE_BLOCK 387
#define IDC_PASTE_FIELDS 388
#define IDC_PASTE_SEPARATED 389
#define IDC_SEPARATOR_TAB 390
#define IDC_SEPARATOR_COMMA 391
#define IDC_SEPARATOR_RETURN 392
#define IDC_SEPARATOR_GROUP 393
