#pragma once

#include "services/MessageDialog.h"

// The program's message dialog as a window: a QMessageBox with the dialog's icon, texts and
// buttons. A stop message beeps.
class MessageBox
{
public:
    static MessageDialog::Button Run(const MessageDialog& dialog);
};
