#pragma once
#include "gx/GxState.h"
#include "gx/util/GxClass.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include <cstdint>

namespace game {

// The program's root sprite: holds the game's fixed configuration and, once
// on the stage, fits the game to the stage and adds the game object.
// Create with gx::make<Main>() (the stage check runs after construction).
class Main : public platform::Sprite {
protected:
    GX_MADE_BY_MAKE;
    Main();

public:
    void postConstruct();

    std::int32_t gameWidth = 640;
    std::int32_t gameHeight = 480;
    gx::GxClass<gx::GxState> initialState;
    // -1 asks for the zoom that fits the game into the stage.
    double zoom = -1.0;
    // Used both as update rate and as draw rate.
    std::int32_t framerate = 60;
    bool skipSplash = true;
    bool startFullscreen = false;

    // Creates a Main and adds it to the root clip.
    static void main();

    // Listener of the sprite's own added-to-stage event; event may be null.
    virtual void init(platform::Event* event);
    virtual void setupGame();

    // The fit: zoom = the smaller of stage / game per axis, and the game
    // size becomes the stage size divided by the zoom, rounded up, so the
    // axis with the larger ratio is widened, never cut. A zoom other than -1
    // leaves everything as it is. A stage without area keeps zoom 1 and the
    // given game size (a zoom of 0 would make the game size infinite).
    static void fitToStage(int stageWidth, int stageHeight, double& zoom, std::int32_t& gameWidth,
                           std::int32_t& gameHeight);

private:
    platform::ListenerId _addedId = 0;
};

} // namespace game
