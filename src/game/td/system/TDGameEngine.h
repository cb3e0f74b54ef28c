#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/td/system/IEnemySpawner.h"
#include "gx/group/GxGroup.h"

namespace game {

class BlindEffect;
class CameraController;
class EnemyGroup;
class FieldEnvironment;
class FlatButton;
class FlatDialog;
class SoundPlayer;
class StageLabel;
class TDLevel;
class ToastMessage;
class Wallet;
class WeaponDeployWindow;
class WeaponGroup;

// One tower-defence stage, from the moment the battle screen opens: the
// field and everything shown over it, in drawing order (the order of the
// members). It makes the stage's level and publishes it as Reg.level for
// the other battle objects; the level goes with the engine.
class TDGameEngine : public gx::GxGroup, public IEnemySpawner {
protected:
    GX_MADE_BY_MAKE;
    // `level` is a stage id "1" to "6" (any other is refused, naming it);
    // the sound player is the battle screen's, lent for the engine's life;
    // with `overlook` the camera pans once down the field and back.
    TDGameEngine(std::string level, std::shared_ptr<SoundPlayer> soundPlayer, bool overlook = false);

public:
    void postConstruct();
    void destroy() override;

    // The opening pan: 3 s down to the bottom of the field, 3 s back up;
    // wheel and keys do nothing meanwhile.
    virtual void overLookStage();

    // A placement from the grid, checked in this order: a kind is chosen,
    // the cell takes a weapon, the wallet can pay. A refusal shows its toast
    // and plays "okenai"; a placement pays, adds the weapon, takes the cell
    // and plays "mikata_setti". True when a weapon was placed.
    virtual bool setWeapon(int32_t cellX, int32_t cellY, const std::optional<std::string>& weaponId);
    // The ready button: asks whether the deployment is complete.
    virtual void onClickReady();
    // Deployment over: the grid goes, the music stops, the briefing opens.
    virtual void readyGame();
    // Decodes the battle's sound effects (done as the briefing opens).
    void cacheBattleEffects();
    // The briefing has closed: the battle music, and the battle begins.
    virtual void startGame();

    // --- The battle ---
    // One enemy of the stage's waves (cell rows above the field are negative).
    void addEnemy(int32_t cellX, int32_t cellY, const std::string& kind) override;
    // The members, then the outcome once: a win is tested before a loss.
    void update() override;
    // A win: the clear flag is saved at once; after 3 s a fade of 2 s, then
    // the story's next scenario.
    virtual void onGameClear();
    // A loss: after 3 s the retry box.
    virtual void onGameOver();
    bool isGameOver() const { return _bGameOver; }
    bool isFinished() const { return _bFinished; }
    // The switch a win ends in; the screen it opens is the story's.
    static void openNextScenario(const std::string& level);

    gx::Ref<gx::GxGroup> getHUDLayer() const { return _hudLayer; }
    gx::Ref<gx::GxGroup> getEffectLayer() const { return _effectLayer; }
    gx::Ref<EnemyGroup> getEnemyGroup() const { return _enemyGroup; }
    gx::Ref<WeaponGroup> getWeaponGroup() const { return _weaponGroup; }
    void setGameOver() { _bGameOver = true; }

    const std::string& getLevelId() const { return _level; }
    const gx::Ref<TDLevel>& getLevel() const { return _levelObj; }
    const gx::Ref<CameraController>& getCameraController() const { return _cameraController; }
    const gx::Ref<FieldEnvironment>& getFieldEnvironment() const { return _fieldEnvironment; }
    const gx::Ref<StageLabel>& getStageLabel() const { return _stageLabel; }
    const gx::Ref<BlindEffect>& getBlind() const { return _blind; }
    const std::shared_ptr<SoundPlayer>& getSoundPlayer() const { return _soundPlayer; }
    const gx::Ref<WeaponDeployWindow>& getWeaponDeployWindow() const { return _weaponDeployWindow; }
    const gx::Ref<ToastMessage>& getToastMessage() const { return _toastMessage; }
    const gx::Ref<Wallet>& getWallet() const { return _wallet; }
    const gx::Ref<FlatButton>& getReadyButton() const { return _readyButton; }
    const gx::Ref<FlatDialog>& getDialog() const { return _dialog; }
    const gx::Ref<FlatDialog>& getDialog2() const { return _dialog2; }
    bool isGameMode() const { return _bGameMode; }

protected:
    std::string _level;
    gx::Ref<TDLevel> _levelObj;
    gx::Ref<CameraController> _cameraController;
    gx::Ref<FieldEnvironment> _fieldEnvironment;
    gx::Ref<WeaponDeployWindow> _weaponDeployWindow;
    gx::Ref<ToastMessage> _toastMessage;
    gx::Ref<EnemyGroup> _enemyGroup;
    gx::Ref<WeaponGroup> _weaponGroup;
    gx::Ref<FlatDialog> _dialog;
    gx::Ref<FlatDialog> _dialog2;
    gx::Ref<Wallet> _wallet;
    gx::Ref<StageLabel> _stageLabel;
    gx::Ref<FlatButton> _readyButton;
    gx::Ref<gx::GxGroup> _hudLayer;
    gx::Ref<gx::GxGroup> _effectLayer;
    bool _bGameMode = false;
    bool _bGameOver = false;
    gx::Ref<BlindEffect> _blind;
    bool _bFinished = false;
    std::shared_ptr<SoundPlayer> _soundPlayer;

private:
    void onStartAnswer(bool yes);
    void onRetryAnswer(bool yes);
    // The boosts and every enemy of the stage's waves.
    void startBattle();
    bool _overlook;
};

} // namespace game
