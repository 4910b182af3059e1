// The controls of the dialog that puts a profile's item into a Program Manager group.
#pragma once

#define IDC_PROGMAN_GROUP 435
