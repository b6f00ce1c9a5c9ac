/*
 * Runs queued messages before testing for termination, because handling them may end the program.
 */
#include "window/SearchPump.h"

#include "ui/Application.h"

void PumpSearch(ui::TForm& window) {
    ui::Application->ProcessMessages();
    if (!ui::Application->Terminated())
        return;
    window.Hide();
    throw ESearchEnded{};
}
