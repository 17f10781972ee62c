/*
 * Passes a filled-in dialog to the one installed runner, which shows it and returns the pressed
 * button.
 */
#include "services/MessageDialog.h"

namespace {

MessageDialog::Runner& CurrentRunner()
{
    static MessageDialog::Runner runner;
    return runner;
}

} // namespace

MessageDialog::Button MessageDialog::ShowModal() const
{
    if (CurrentRunner())
        return CurrentRunner()(*this);
    return Button::Cancel;
}

void MessageDialog::SetRunner(Runner runner)
{
    CurrentRunner() = std::move(runner);
}
