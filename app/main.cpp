/*
 * Installs the Qt user-interface services for the run of OrvelMain and removes them before
 * returning its result.
 */
#include "editor/startup.h"
#include "foundation/core/uiservices.h"
#include "foundation/ui/qtuiservices.h"

int main(int argc, char** argv)
{
    QtUiServices ui;
    UiServices::install(&ui);
    const int result = OrvelMain(argc, argv);
    UiServices::install(nullptr);
    return result;
}
