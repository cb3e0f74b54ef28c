#include "game/td/system/TDGameEngine.h"

#include "game/Reg.h"
#include "game/td/system/FieldFrame.h"
#include "game/td/system/TDLevels.h"
#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/VarTween.h"

namespace game {

TDGameEngine::TDGameEngine(std::string level, std::shared_ptr<SoundPlayer> soundPlayer, bool overlook)
    : _level(std::move(level)), _soundPlayer(std::move(soundPlayer)), _overlook(overlook) {
    TDLevels::require(_level);
}

void TDGameEngine::postConstruct() {
    gx::GxGroup::postConstruct();
    _blind = gx::make<BlindEffect>();
    _hudLayer = gx::make<gx::GxGroup>();

    // Everything made after this reads the level through Reg.
    _levelObj = std::make_shared<TDLevel>(_level);
    Reg::level = _levelObj;

    // The map owns this group: it is taken out again before the engine goes.
    add(_levelObj->getLevelMap()->getBackGroundTiles());
    _effectLayer = gx::make<gx::GxGroup>();
    add(_effectLayer);
    _weaponGroup = gx::make<gx::GxGroup>();
    add(_weaponGroup);
    _enemyGroup = gx::make<gx::GxGroup>();
    add(_enemyGroup);
    _fieldEnvironment = gx::make<FieldEnvironment>();
    add(_fieldEnvironment);
    add(gx::make<FieldFrame>());
    _stageLabel = gx::make<StageLabel>(TDLevels::getStageName(_level));
    add(_stageLabel);
    // The deployment's panels (placement grid, wallet, ready button, toast)
    // belong here, over the label and under the health bars; its two yes/no
    // boxes go between the health bars and the fade.
    _cameraController = gx::make<CameraController>();
    add(_cameraController);

    // Lock-on: the controller stays in the middle of the view. The bounds are
    // one screen wide, so world x -16 stays at the screen's left edge and the
    // panels keep the right column.
    const auto& camera = gx::GxG::camera;
    camera->follow(_cameraController);
    camera->setBounds(-16, 0, _levelObj->getFullWidth() + 256, _levelObj->getFullHeight() + 16, true);

    add(_hudLayer);
    _fieldEnvironment->start();

    add(_blind);
    _blind->fadeIn(1.0);
    _bGameMode = false;
    _bGameOver = false;
    _bFinished = false;
    if (_overlook) overLookStage();
    // The deployment music, repeating from its start.
    if (_soundPlayer) _soundPlayer->playMusic("bgm_05", 0, true);
}

void TDGameEngine::overLookStage() {
    auto controller = _cameraController;
    controller->setAutoMode(true);
    controller->set_y(controller->getLowerBound());

    gx::WeakRef<CameraController> weak = controller;
    gx::TweenOptions back;
    back.ease = gx::GxEase::cubeInOut;
    back.complete = [weak](const gx::Ref<gx::GxTween>&) {
        if (auto c = weak.lock()) c->setAutoMode(false);
    };
    gx::TweenOptions down;
    down.ease = gx::GxEase::cubeInOut;
    down.complete = [weak, back](const gx::Ref<gx::GxTween>&) {
        auto c = weak.lock();
        if (!c) return;
        platform::Dynamic to = platform::Dynamic::object();
        to.set("y", c->getLowerBound());
        gx::GxTween::tween(c, to, 3.0, back);
    };
    platform::Dynamic to = platform::Dynamic::object();
    to.set("y", controller->getUpperBound());
    gx::GxTween::tween(controller, to, 3.0, down);
}

void TDGameEngine::destroy() {
    // The level map's group is the map's to destroy, once.
    if (_levelObj && _levelObj->getLevelMap()) remove(_levelObj->getLevelMap()->getBackGroundTiles());
    gx::GxGroup::destroy();
    if (Reg::level == _levelObj) Reg::level = nullptr;
    if (_levelObj) _levelObj->destroy();
    _levelObj = nullptr;
    _cameraController = nullptr;
    _fieldEnvironment = nullptr;
    _enemyGroup = nullptr;
    _weaponGroup = nullptr;
    _stageLabel = nullptr;
    _effectLayer = nullptr;
    _blind = nullptr;
    _hudLayer = nullptr;
    // The player is the screen's: it outlives the engine and stops on the
    // screen's roads out.
    _soundPlayer = nullptr;
}

} // namespace game
