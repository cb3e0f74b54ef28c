#include "game/ApplicationMain.h"
#include "game/DefaultAssetLibrary.h"
#include "game/Main.h"
#include "platform/display/LoaderInfo.h"
#include "platform/app/Lib.h"
#include "platform/system/PlatformError.h"
#include "platform/system/Sys.h"

#include <algorithm>

namespace game {

void ApplicationMain::main() {
    platform::Lib::setPackage(COMPANY, FILE, PACKAGE, VERSION);
    const int flags = platform::Lib::HARDWARE | platform::Lib::RESIZABLE | platform::Lib::VSYNC |
                      platform::Lib::ALLOW_SHADERS;
    platform::Lib::create(&onStageReady, WIDTH, HEIGHT, FRAME_RATE, 0x000000, flags, "Drumhollowstead");
}

void ApplicationMain::onStageReady() {
    auto stage = platform::Lib::current()->stage();
    stage->align = platform::StageAlign::TOP_LEFT;
    stage->scaleMode = platform::StageScaleMode::NO_SCALE;
    platform::Lib::current()->loaderInfo = platform::LoaderInfo::create();
    // Assets and the manifest are found relative to the program's folder.
    try {
        std::string folder = platform::Sys::executableFolder();
        if (!folder.empty()) platform::Sys::setCwd(folder);
    } catch (const platform::Error&) {
        // Start anyway in the old working directory.
    }
    // The asset library answers every embedded and manifest id from here on.
    auto library = DefaultAssetLibrary::install(args);
    if (std::find(args.begin(), args.end(), "-livereload") != args.end()) {
        stage->addEventListener(platform::Event::ENTER_FRAME,
                                [library](platform::Event&) { library->poll(platform::Lib::getTimer()); });
    }
    // Asynchronous asset requests are answered on the main thread, once a frame.
    stage->addEventListener(platform::Event::ENTER_FRAME, [](platform::Event&) { DefaultAssetLibrary::_poll(); });
    Main::main();
}

} // namespace game
