/*
 * Keeps the game's cameras in one list and runs each per-frame pass over that list. update moves
 * each camera's sprite to the camera's position and visibility. lock clears each drawn camera and
 * fills its background, render draws it, and unlock draws its effects. Each of these three passes
 * skips cameras that are null, gone or hidden. Adding a camera puts its sprite just below the
 * game's input container and sets its ID to its list index; removing one renumbers the rest so
 * each ID stays equal to its index. The constructor and reset point GxCamera::defaultCameras at
 * this list.
 */
#include "gx/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "platform/display/Stage.h"
#include "platform/app/Lib.h"

namespace gx {

namespace {
// The shared test of the lock, render and unlock passes: a camera takes part only when it is
// non-null, exists and is visible.
bool drawn(const Ref<GxCamera>& c) { return c && c->exists() && c->visible(); }

// Inserting at the input container's child index puts the sprite just under the container, so
// input stays above every camera. For example, children [a, input] give index 1 and become [a,
// camera, input]. With no container, or one not found (index below 0), the sprite goes on top.
// With no game or no sprite nothing is inserted, but add still lists the camera.
void insertBelowInput(const Ref<GxCamera>& camera) {
    GxGame* game = GxG::game;
    if (!game || !camera->flashSprite) return;
    int index = game->inputContainer() ? game->getChildIndex(game->inputContainer()) : -1;
    if (index < 0) index = game->numChildren();
    game->addChildAt(camera->flashSprite, index);
}

// Every frame starts cleared to the stage colour. An opaque background of
// that colour, untinted and with nothing drawn below the camera, changes no
// pixel: its full-view quad is skipped.
bool backgroundChangesNothing(const GxCamera& camera) {
    auto stage = platform::Lib::stage();
    if (!stage || !camera.canvas || !camera.flashSprite) return false;
    uint32_t bg = camera.bgColor;
    // The background must be fully opaque (top byte 0xFF) and have the same RGB as the stage. The
    // XOR and mask compare only the low 24 bits, so 0xFF202020 matches a stage colour of 0x202020.
    if ((bg >> 24) != 0xFF || ((bg ^ stage->color) & 0xFFFFFF) != 0) return false;
    const platform::ColorTransform& ct = camera.canvas->colorTransform;
    // Any multiplier other than 1 or any offset other than 0 tints the fill, so its pixels would
    // differ from the cleared frame.
    if (ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
        ct.greenOffset != 0 || ct.blueOffset != 0)
        return false;
    std::shared_ptr<platform::DisplayObject> node = camera.canvas;
    // Walks up from the canvas. Each ancestor must hold the current node at child index 0, so
    // nothing on the display list is drawn beneath the camera.
    while (auto parent = node->parent()) {
        if (parent->getChildIndex(node) != 0) return false;
        node = parent;
    }
    // The chain must end at the stage itself; a canvas rooted anywhere else does not qualify.
    return node.get() == stage.get();
}

// Removes the sprite only when the game holds it, so detaching a camera that was never added does
// nothing.
void detach(const Ref<GxCamera>& camera) {
    GxGame* game = GxG::game;
    if (game && camera->flashSprite && game->contains(camera->flashSprite)) game->removeChild(camera->flashSprite);
}
} // namespace

// Stores the address of this object's list, so the pointer is valid only while this front end
// lives.
CameraFrontEnd::CameraFrontEnd() { GxCamera::defaultCameras = &list; }

Ref<GxCamera> CameraFrontEnd::add(const Ref<GxCamera>& NewCamera) {
    if (!NewCamera) return NewCamera;
    insertBelowInput(NewCamera);
    list.push_back(NewCamera);
    // The ID is the index it was pushed at, so the third camera added gets 2. A null camera is
    // returned without being listed.
    NewCamera->ID = static_cast<int>(list.size()) - 1;
    return NewCamera;
}

// A camera not in the list is not detached, but IDs are still renumbered and the camera is still
// destroyed when Destroy is true.
void CameraFrontEnd::remove(const Ref<GxCamera>& Camera, bool Destroy) {
    if (!Camera) return;
    auto it = std::find(list.begin(), list.end(), Camera);
    if (it != list.end()) {
        detach(Camera);
        list.erase(it);
    }
    // Renumbers so each ID equals its index. Removing A from [A, B, C] leaves B with 0 and C with
    // 1.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->ID = static_cast<int>(i);
    if (Destroy) Camera->destroy();
}

// Detaches and destroys every listed camera, then makes the given camera, or a new full-screen
// one, the only camera and GxG::camera.
void CameraFrontEnd::reset(const Ref<GxCamera>& NewCamera) {
    for (auto& camera : list) {
        if (!camera) continue;
        detach(camera);
        camera->destroy();
    }
    list.clear();
    // The old main camera still gives its colour to the new one.
    Ref<GxCamera> camera = NewCamera ? NewCamera : gx::make<GxCamera>(0, 0, GxG::width, GxG::height);
    add(camera);
    GxG::camera = camera;
    // add has already given it 0, because the list was just emptied.
    camera->ID = 0;
    GxCamera::defaultCameras = &list;
}

// The same OnComplete is handed to every non-null camera, and each camera receives it.
void CameraFrontEnd::flash(uint32_t Color, double Duration, Callback OnComplete, bool Force) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->flash(Color, Duration, OnComplete, Force);
}

void CameraFrontEnd::fade(uint32_t Color, double Duration, bool FadeIn, Callback OnComplete, bool Force) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->fade(Color, Duration, FadeIn, OnComplete, Force);
}

void CameraFrontEnd::shake(double Intensity, double Duration, Callback OnComplete, bool Force, int32_t Direction) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->shake(Intensity, Duration, OnComplete, Force, Direction);
}

// For each drawn camera, empties its draw stack and canvas graphics, then fills the background
// unless that fill would change no pixel.
void CameraFrontEnd::lock() {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxCamera> camera = list[i];
        if (!drawn(camera)) continue;
        camera->clearDrawStack();
        if (camera->canvas) camera->canvas->graphics->clear();
        // The fill takes the RGB, the blending flag and the alpha as a fraction. For example,
        // bgColor 0x80FF0000 gives colour 0xFF0000 and alpha 128/255, about 0.502.
        if (!backgroundChangesNothing(*camera))
            camera->fill(camera->bgColor & 0xFFFFFF, camera->useBgAlphaBlending, ((camera->bgColor >> 24) & 0xFF) / 255.0);
    }
}

// Draws the cameras in list order, skipping any that fail the drawn test.
void CameraFrontEnd::render() {
    for (size_t i = 0; i < list.size(); ++i)
        if (drawn(list[i])) list[i]->render();
}

// Draws each drawn camera's effects with drawFX, after render has run.
void CameraFrontEnd::unlock() {
    for (size_t i = 0; i < list.size(); ++i)
        if (drawn(list[i])) list[i]->drawFX();
}

void CameraFrontEnd::update() {
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<GxCamera> camera = list[i];
        // A camera that exists but is inactive is not updated, yet its sprite below still follows
        // it.
        if (!camera || !camera->exists()) continue;
        if (camera->active()) camera->update();
        if (camera->flashSprite) {
            // The sprite sits at the camera position plus _flashOffset; x 10 with an offset of 5
            // gives 15.
            camera->flashSprite->x = camera->x + camera->_flashOffset->x;
            camera->flashSprite->y = camera->y + camera->_flashOffset->y;
            camera->flashSprite->visible = camera->visible();
        }
    }
}

// Reads the main camera's colour, or opaque black when there is no main camera.
uint32_t CameraFrontEnd::get_bgColor() const { return GxG::camera ? GxG::camera->bgColor : 0xFF000000u; }

// Sets the colour on every listed camera; GxG::camera changes only if it is in the list.
uint32_t CameraFrontEnd::set_bgColor(uint32_t Color) {
    for (auto& camera : list)
        if (camera) camera->bgColor = Color;
    return Color;
}

} // namespace gx
