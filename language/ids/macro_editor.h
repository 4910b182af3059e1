// The commands of the macro editor's menu.
#pragma once

#define IDM_MACRO_NEW 3101
#define IDM_MACRO_OPEN 3102
#define IDM_MACRO_SAVE 3103
#define IDM_MACRO_SAVE_AS 3104
#define IDM_MACRO_CLOSE_SHEET 3105
#define IDM_MACRO_HIDE 3106
#define IDM_MACRO_RUN 3111
#define IDM_MACRO_STOP 3112
#define IDM_MACRO_CONTINUE 3113
#define IDM_MACRO_END 3114
