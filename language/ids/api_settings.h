// The controls of the dialog of settings for outside programs: the EHLLAPI switches and the DDE server.
#pragma once

#define IDC_API_START_MINIMIZED 394
#define IDC_API_UPDATE_AFTER_COPY 395
#define IDC_API_AUTO_UNLOAD 396
#define IDC_API_AUTO_SYNC 397
#define IDC_API_COMPATIBLE_FIRST 398
#define IDC_API_COMPATIBLE_SECOND 399
#define IDC_API_TRACE 407
#define IDC_API_TRACE_FILE 408
#define IDC_API_DDE_NAME 595
#define IDC_API_DDE_SERVER 596
