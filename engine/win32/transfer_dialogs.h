// The Send File and Receive File dialogs: the system's file dialogs with the transfer's own controls.
#pragma once

#include "engine/session.h"

namespace vantro {

void SendFileDialog(Session& session);
void ReceiveFileDialog(Session& session);

// While a dialog is open no other transfer can be asked for.
void DisableTransferMenus();

}  // namespace vantro
