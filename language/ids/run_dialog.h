// The controls of the dialog that starts a program.
#pragma once

#define IDC_RUN_FOLDER 401
#define IDC_RUN_COMMAND 402
#define IDC_RUN_MINIMIZED 403
#define IDC_RUN_NORMAL 404
#define IDC_RUN_MAXIMIZED 405
#define IDC_RUN_BROWSE 406
