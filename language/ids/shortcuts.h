// The controls of the function picker and of the quick-key and hotspot dialogs. Each header of this
// folder serves resource scripts and code alike.
#pragma once

// The function picker, in every dialog that embeds it.
#define IDC_PICK_GROUP 548
#define IDC_PICK_LIST 363
#define IDC_PICK_MACRO_FILE 316
#define IDC_PICK_BROWSE 320

// Quick-keys.
#define IDC_QUICKKEY_NAME 158
#define IDC_QUICKKEY_DEFINITION 159
#define IDC_QUICKKEY_DESCRIPTION 445
#define IDC_QUICKKEY_SAVE 157
#define IDC_QUICKKEY_DELETE 155
#define IDC_QUICKKEY_ADD 217
#define IDC_QUICKKEY_RUN 375

// Hotspots.
#define IDC_HOTSPOT_WORD 142
#define IDC_HOTSPOT_TERMINATORS 419
#define IDC_HOTSPOT_SPOTS_1 147
#define IDC_HOTSPOT_SPOTS_2 148
#define IDC_HOTSPOT_SPOTS_3 149
#define IDC_HOTSPOT_CASE 150
#define IDC_HOTSPOT_BINDING 145
#define IDC_HOTSPOT_DESCRIPTION 444
#define IDC_HOTSPOT_ADD 146
#define IDC_HOTSPOT_DELETE 144
