// A frame of N moving, turning sprites through one camera: the update, the
// building of the draw stack and the rendering, each timed on its own; a whole
// frame through a group inside a state, as a game runs it; filling a group;
// beside a plain loop doing the same motion and transform arithmetic on an
// array of structs (the floor).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/group/GxGroup.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRandom.h"
#include "platform/graphics/RenderContext.h"
#include "platform/graphics/BitmapData.h"
#include "platform/app/Lib.h"

namespace {

struct Scene {
    explicit Scene(int n) {
        gx::GxG::staticSetup();
        platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "bench", false);
        game = std::make_shared<gx::GxGame>(640, 480, gx::classOf<gx::GxState>(), 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
        gx::GxG::elapsed = 0.016;
        camera = gx::GxG::camera;
        auto picture = std::make_shared<platform::BitmapData>(16, 16, true, 0xFF80C0FF);
        gx::GxRandom::set_globalSeed(7);
        for (int i = 0; i < n; ++i) {
            auto s = gx::make<gx::GxSprite>(gx::GxRandom::floatRanged(0, 624), gx::GxRandom::floatRanged(0, 464));
            s->loadGraphic(gx::GraphicSource(picture));
            s->velocity->set(gx::GxRandom::floatRanged(-60, 60), gx::GxRandom::floatRanged(-60, 60));
            s->angularVelocity = gx::GxRandom::floatRanged(-90, 90);
            sprites.push_back(s);
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Scene() {
        platform::BitmapData::rendererDestroyed(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        sprites.clear();
        platform::Lib::current()->removeChild(game);
        game.reset();
        platform::Lib::shutdown();
    }
    // Sprites leaving the view come back on the other side, so every frame
    // draws them all.
    void update() {
        for (auto& s : sprites) {
            s->update();
            if (s->x < -16) s->set_x(s->x + 656);
            else if (s->x > 640) s->set_x(s->x - 656);
            if (s->y < -16) s->set_y(s->y + 496);
            else if (s->y > 480) s->set_y(s->y - 496);
        }
    }
    void buildDrawStack() {
        camera->clearDrawStack();
        for (auto& s : sprites) s->draw();
    }
    // As a frame does: the canvas starts empty (with the background, when
    // it shows), the draw stack is rendered onto it and the cleared target.
    void render() {
        gx::GxG::cameras->render();
        gx::GxG::cameras->unlock();
        present();
    }
    void present() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
        SDL_RenderClear(renderer);
        platform::RenderContext ctx;
        ctx.renderer = renderer;
        platform::Lib::stage()->render(ctx);
        SDL_RenderFlush(renderer);
    }

    std::shared_ptr<gx::GxGame> game;
    gx::Ref<gx::GxCamera> camera;
    std::vector<gx::Ref<gx::GxSprite>> sprites;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void BM_SpriteUpdate(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    for (auto _ : st) scene.update();
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_SpriteUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteDrawStack(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    scene.update();
    for (auto _ : st) {
        // A new angle each frame, so every sprite recomputes its rotation.
        st.PauseTiming();
        for (auto& s : scene.sprites) s->set_angle(s->angle + 0.5);
        st.ResumeTiming();
        scene.buildDrawStack();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_SpriteDrawStack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteUpdateAndDrawStack(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        scene.update();
        scene.buildDrawStack();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_SpriteUpdateAndDrawStack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SpriteRender(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    scene.update();
    for (auto _ : st) {
        st.PauseTiming();
        gx::GxG::cameras->lock();
        scene.buildDrawStack();
        st.ResumeTiming();
        scene.render();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_SpriteRender)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole frame the way a game runs it: the sprites are members of a group
// in the state; the game's step updates them, its draw builds the draw
// stacks and renders the cameras, then the stage is drawn.
struct Wanderer : gx::GxSprite {
protected:
    GX_MADE_BY_MAKE;
    Wanderer() = default;
    using gx::GxSprite::GxSprite;

public:
    void update() override {
        gx::GxSprite::update();
        if (x < -16) set_x(x + 656);
        else if (x > 640) set_x(x - 656);
        if (y < -16) set_y(y + 496);
        else if (y > 480) set_y(y - 496);
    }
};

void BM_StateFrame(benchmark::State& st) {
    Scene scene(0);
    auto picture = std::make_shared<platform::BitmapData>(16, 16, true, 0xFF80C0FF);
    auto group = gx::make<gx::GxGroup>();
    gx::GxRandom::set_globalSeed(7);
    for (int64_t i = 0; i < st.range(0); ++i) {
        auto s = gx::make<Wanderer>(gx::GxRandom::floatRanged(0, 624), gx::GxRandom::floatRanged(0, 464));
        s->loadGraphic(gx::GraphicSource(picture));
        s->velocity->set(gx::GxRandom::floatRanged(-60, 60), gx::GxRandom::floatRanged(-60, 60));
        s->angularVelocity = gx::GxRandom::floatRanged(-90, 90);
        group->add(s);
    }
    scene.game->state()->add(group);
    for (auto _ : st) {
        scene.game->step();
        scene.game->draw();
        scene.present();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_StateFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Filling a group one add at a time.
void BM_GroupFill(benchmark::State& st) {
    gx::GxG::staticSetup();
    std::vector<gx::Ref<gx::GxBasic>> objects;
    for (int64_t i = 0; i < st.range(0); ++i) objects.push_back(gx::make<gx::GxBasic>());
    for (auto _ : st) {
        auto group = gx::make<gx::GxGroup>();
        for (auto& o : objects) group->add(o);
        benchmark::DoNotOptimize(group->length);
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_GroupFill)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The floor: the same half-step motion, rotation and record arithmetic on
// plain structs, writing into one array.
struct Plain {
    double x, y, vx, vy, angle, av;
};

inline double velocityRule(double v, double a, double d, double max, double e) {
    double r;
    if (a != 0) r = v + a * e;
    else if (d != 0) {
        double dd = d * e;
        if (v - dd > 0) r = v - dd;
        else if (v + dd < 0) r = v + dd;
        else return 0;
    } else r = v;
    if (r != 0 && max != 0) r = r > max ? max : (r < -max ? -max : r);
    return r;
}

void BM_PlainFloor(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    std::vector<Plain> items(static_cast<size_t>(n));
    gx::GxRandom::set_globalSeed(7);
    for (auto& p : items)
        p = {gx::GxRandom::floatRanged(0, 624), gx::GxRandom::floatRanged(0, 464), gx::GxRandom::floatRanged(-60, 60),
             gx::GxRandom::floatRanged(-60, 60), 0, gx::GxRandom::floatRanged(-90, 90)};
    std::vector<double> out(static_cast<size_t>(n) * 8);
    const double e = 0.016;
    for (auto _ : st) {
        double* o = out.data();
        for (auto& p : items) {
            double dv = 0.5 * (velocityRule(p.av, 0, 0, 10000, e) - p.av);
            p.av += dv;
            p.angle += p.av * e;
            p.av += dv;
            dv = 0.5 * (velocityRule(p.vx, 0, 0, 10000, e) - p.vx);
            p.vx += dv;
            double delta = p.vx * e;
            p.vx += dv;
            p.x += delta;
            dv = 0.5 * (velocityRule(p.vy, 0, 0, 10000, e) - p.vy);
            p.vy += dv;
            delta = p.vy * e;
            p.vy += dv;
            p.y += delta;
            if (p.x < -16) p.x += 656;
            else if (p.x > 640) p.x -= 656;
            if (p.y < -16) p.y += 496;
            else if (p.y > 480) p.y -= 496;
            // on-screen test, rotation and the record
            double px = p.x + 8, py = p.y + 8;
            if (px + 16 < 0 || px - 16 > 640 || py + 16 < 0 || py - 16 > 480) continue;
            double r = -(3.141592653589793 / 180 * p.angle);
            double sn = std::sin(r), cs = std::cos(r);
            o[0] = std::floor(px);
            o[1] = std::floor(py);
            o[2] = 0;
            o[3] = cs;
            o[4] = -sn;
            o[5] = sn;
            o[6] = cs;
            o[7] = 1;
            o += 8;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_PlainFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
