// The controls of the font dialog.
#pragma once

#define IDC_FONT_FACES 436
#define IDC_FONT_STYLES 437
#define IDC_FONT_SIZES 438
#define IDC_FONT_SAMPLE 440
#define IDC_FONT_PREVIEW 441
