#pragma once

// Connects the document core to the user interface: the windows and dialogs that the core
// reaches through its hooks. The program installs them once at start-up; window tests do too.
class AppHooks
{
public:
    static void Install();
};
