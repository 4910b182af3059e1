// The controls of the dialogs that start, close and log on sessions.
#pragma once

#define IDC_NEW_SESSION_PROFILES 153
#define IDC_NEW_SESSION_HOST 117
#define IDC_NEW_SESSION_PORT 358
#define IDC_NEW_SESSION_TYPE1 187
#define IDC_NEW_SESSION_TYPE2 188
#define IDC_NEW_SESSION_TYPE3 189
#define IDC_NEW_SESSION_MODELS 191
#define IDC_NEW_SESSION_OPTIONS 586
#define IDC_PASSWORD_TEXT 474
