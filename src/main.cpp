#include "game/ApplicationMain.h"
#include "game/GameReset.h"
#include "gx/GxG.h"
#include "platform/app/Lib.h"
#include "platform/app/MessageBox.h"
#include "platform/system/PlatformError.h"
#include <exception>

// Any error that escapes start-up or the main loop is shown in a box titled
// "Error" (and on standard error) and ends the process with exit code -1.
// Closing the window, or SIGINT/SIGTERM, ends it normally with 0, during
// start-up too.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) game::ApplicationMain::args.emplace_back(argv[i]);
    platform::Lib::installCloseSignals();
    try {
        gx::GxG::staticSetup();
        game::GameReset::newRun();
        game::ApplicationMain::main();
    } catch (const platform::Closing&) {
        return 0;
    } catch (const std::exception& e) {
        platform::MessageBox::showError("Error", e.what());
        return -1;
    } catch (...) {
        platform::MessageBox::showError("Error", "Unknown error");
        return -1;
    }
    return 0;
}
