#include "game/td/system/TDGameEngine.h"
#include "gx/util/GxSave.h"

#include "game/Reg.h"
#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatDialog.h"
#include "gx/util/GxTimer.h"
#include "game/td/entity/Combat.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/entity/Weapons.h"
#include "game/td/system/CameraController.h"
#include "game/td/system/FieldEnvironment.h"
#include "game/td/system/FieldFrame.h"
#include "game/td/system/StageLabel.h"
#include "game/td/system/TDLevel.h"
#include "game/td/system/TDLevels.h"
#include "game/td/system/ToastMessage.h"
#include "game/td/system/Wallet.h"
#include "game/td/system/WeaponDeployWindow.h"
#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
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
    _weaponGroup = gx::make<WeaponGroup>();
    add(_weaponGroup);
    _enemyGroup = gx::make<EnemyGroup>();
    add(_enemyGroup);
    _fieldEnvironment = gx::make<FieldEnvironment>();
    add(_fieldEnvironment);
    add(gx::make<FieldFrame>());
    _stageLabel = gx::make<StageLabel>(TDLevels::getStageName(_level));
    add(_stageLabel);
    _weaponDeployWindow = gx::make<WeaponDeployWindow>(this);
    add(_weaponDeployWindow);
    _wallet = gx::make<Wallet>();
    add(_wallet);

    std::weak_ptr<gx::GxBasic> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<TDGameEngine>(weak.lock()); };
    _readyButton = gx::make<FlatButton>(410, 410, 220, 60, "配備完了", 32, [self] {
        if (auto me = self()) me->onClickReady();
    });
    add(_readyButton);
    _toastMessage = gx::make<ToastMessage>();
    add(_toastMessage);
    // The outcome messages, laid out now rather than in the step that ends the battle.
    _toastMessage->prepare("防衛成功！");
    _toastMessage->prepare("防衛失敗！");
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

    _wallet->charge(Reg::bTDMoneyMoneyMode ? 9999999 : _levelObj->getInitialMoney());

    _dialog = gx::make<FlatDialog>(400, 200, "防衛開始？", [self](bool yes) {
        if (auto me = self()) me->onStartAnswer(yes);
    });
    add(_dialog);
    _dialog2 = gx::make<FlatDialog>(400, 200, "やり直し？", [self](bool yes) {
        if (auto me = self()) me->onRetryAnswer(yes);
    });
    add(_dialog2);

    add(_blind);
    _blind->fadeIn(1.0);
    _bGameMode = false;
    _bGameOver = false;
    _bFinished = false;
    if (_overlook) overLookStage();
    // The deployment music, repeating from its start.
    if (_soundPlayer) _soundPlayer->tryPlayMusic("bgm_05", 0, true);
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

bool TDGameEngine::setWeapon(int32_t cellX, int32_t cellY, const std::optional<std::string>& weaponId) {
    if (!weaponId) {
        _toastMessage->makeText("兵器を選択しよう！");
        playBattleEffect("okenai");
        return false;
    }
    if (!_levelObj->isLocatabletile(cellX, cellY)) {
        _toastMessage->makeText("そこには置けない！");
        playBattleEffect("okenai");
        return false;
    }
    const int32_t cost = Weapons::getCost(*weaponId);
    if (!_wallet->canPay(cost)) {
        _toastMessage->makeText("お金が足りない…");
        playBattleEffect("okenai");
        return false;
    }
    _wallet->pay(cost);
    _weaponGroup->addWeapon(cellX, cellY, *weaponId, this);
    _levelObj->setWeapon(cellX, cellY);
    playBattleEffect("mikata_setti");
    return true;
}

void TDGameEngine::onClickReady() {
    _readyButton->set_active(false);
    _weaponDeployWindow->pause();
    _dialog->show(std::string("配備を完了して防衛を開始しますか？"));
}

void TDGameEngine::onStartAnswer(bool yes) {
    _readyButton->set_active(true);
    _weaponDeployWindow->resume();
    if (!yes) return;
    _readyButton->set_active(false);
    readyGame();
}

void TDGameEngine::readyGame() {
    _weaponDeployWindow->disable();
    if (_soundPlayer) _soundPlayer->stopMusic();
    // The battle's effects are decoded here, as the briefing opens, so that
    // the step that starts the battle does not wait for them.
    cacheBattleEffects();
    if (auto state = gx::GxG::state())
        ScreenFlow::openBriefing(*state, "sc_l" + _level, gx::weakCallback(this, &TDGameEngine::startGame));
}

void TDGameEngine::startGame() {
    // The battle music, repeating from its start.
    if (_soundPlayer) _soundPlayer->tryPlayMusic("bgm_02", 0, true);
    set_active(true);
    _bGameMode = true;
    startBattle();
}

// ---------------------------------------------------------------- the battle

void TDGameEngine::cacheBattleEffects() {
    if (gx::GxG::sound)
        for (const char* id : {"a_shoot", "teki_shoot", "teki_yarareta", "mikata_yarareta"}) gx::GxG::sound->cache(id);
}

void TDGameEngine::startBattle() {
    // Decoded by now rather than on the first shot or death of the battle
    // (already, when the briefing came first).
    cacheBattleEffects();
    _weaponGroup->enableExtendedSkill();
    TDLevels::setupEnemies(_level, *this);
}

void TDGameEngine::addEnemy(int32_t cellX, int32_t cellY, const std::string& kind) {
    _enemyGroup->addEnemy(cellX, cellY, kind, this);
}

void TDGameEngine::update() {
    // Keep the engine through a member's update that drops the screen.
    auto keep = shared_from_this();
    // The weapons update before the enemies, which stand still until theirs.
    if (_enemyGroup) _enemyGroup->holdStill();
    gx::GxGroup::update();
    if (!_bGameMode || _bFinished || !_enemyGroup) return;
    if (_enemyGroup->isGameClear()) {
        onGameClear();
        _bFinished = true;
        return;
    }
    if (_bGameOver || _weaponGroup->isGameOver()) {
        onGameOver();
        _bFinished = true;
    }
}

void TDGameEngine::onGameClear() {
    _toastMessage->makeText("防衛成功！");
    std::weak_ptr<gx::GxBasic> weak = weak_from_this();
    const std::string level = _level;
    gx::GxTimer::create(3.0, [weak, level](const gx::Ref<gx::GxTimer>&) {
        auto me = std::static_pointer_cast<TDGameEngine>(weak.lock());
        if (!me || !me->_blind) return;
        ScreenFlow::leave(me->_blind, 2.0, ScreenFlow::story(TDLevels::getNextSenario(level)), me->_soundPlayer);
    });
    // Saved now, before the delay: leaving meanwhile keeps the clear.
    const size_t n = static_cast<size_t>(std::stoi(_level));
    if (Reg::bTDClearFlags.size() < n) Reg::bTDClearFlags.resize(n, false);
    Reg::bTDClearFlags[n - 1] = true;
    // Written off the step; the screen switch waits for it to be on disk.
    gx::GxSave::WriteInBackground offTheStep;
    Reg::saveSystemData();
}

void TDGameEngine::openNextScenario(const std::string& level) {
    // A scenario the pack lacks is the story screen's to report, naming it.
    ScreenFlow::go(ScreenFlow::story(TDLevels::getNextSenario(level)));
}

void TDGameEngine::onGameOver() {
    _toastMessage->makeText("防衛失敗！");
    std::weak_ptr<gx::GxBasic> weak = weak_from_this();
    gx::GxTimer::create(3.0, [weak](const gx::Ref<gx::GxTimer>&) {
        auto me = std::static_pointer_cast<TDGameEngine>(weak.lock());
        if (!me || !me->_dialog2) return;
        me->_dialog2->show(std::string("防衛失敗！\n\nこのステージをやり直しますか？\n（いいえを選ぶとタイトルに戻ります）"));
    });
}

void TDGameEngine::onRetryAnswer(bool yes) {
    // A retry starts the stage without the opening pan.
    if (yes)
        ScreenFlow::leave(_blind, 1.0, ScreenFlow::battle(_level, false), _soundPlayer);
    else
        ScreenFlow::leave(_blind, 2.0, ScreenFlow::title(), _soundPlayer);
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
    _weaponDeployWindow = nullptr;
    _toastMessage = nullptr;
    _wallet = nullptr;
    _readyButton = nullptr;
    _dialog = nullptr;
    _dialog2 = nullptr;
    _effectLayer = nullptr;
    _blind = nullptr;
    _hudLayer = nullptr;
    // The player is the screen's: it outlives the engine and stops on the
    // screen's roads out.
    _soundPlayer = nullptr;
}

} // namespace game
