// The controls of the intro and About dialogs.
#pragma once

#define IDC_INTRO_TITLE 101
#define IDC_INTRO_TAGLINE 102
#define IDC_INTRO_THIRD_LINE 323
#define IDC_INTRO_SECOND_LINE 324
#define IDC_INTRO_VERSION 151
#define IDC_INTRO_COPYRIGHT 152
#define IDC_INTRO_FRAME 570
