#pragma once
#include <memory>
#include <string>

#include "game/common/BlindEffect.h"
#include "game/novel/system/SoundPlayer.h"
#include "game/td/system/CameraController.h"
#include "game/td/system/FieldEnvironment.h"
#include "game/td/system/StageLabel.h"
#include "game/td/system/TDLevel.h"
#include "gx/group/GxGroup.h"

namespace game {

// One tower-defence stage, from the moment the battle screen opens: the
// field and everything shown over it, in drawing order (the order of the
// members). It makes the stage's level and publishes it as Reg.level for
// the other battle objects; the level goes with the engine.
class TDGameEngine : public gx::GxGroup {
public:
    // `level` is a stage id "1" to "6" (any other is refused, naming it);
    // the sound player is the battle screen's, lent for the engine's life;
    // with `overlook` the camera pans once down the field and back.
    TDGameEngine(std::string level, std::shared_ptr<SoundPlayer> soundPlayer, bool overlook = false);
    void postConstruct();
    void destroy() override;

    // The opening pan: 3 s down to the bottom of the field, 3 s back up;
    // wheel and keys do nothing meanwhile.
    virtual void overLookStage();

    gx::Ref<gx::GxGroup> getHUDLayer() const { return _hudLayer; }
    gx::Ref<gx::GxGroup> getEffectLayer() const { return _effectLayer; }
    gx::Ref<gx::GxGroup> getEnemyGroup() const { return _enemyGroup; }
    gx::Ref<gx::GxGroup> getWeaponGroup() const { return _weaponGroup; }
    void setGameOver() { _bGameOver = true; }

    const std::string& getLevelId() const { return _level; }
    const gx::Ref<TDLevel>& getLevel() const { return _levelObj; }
    const gx::Ref<CameraController>& getCameraController() const { return _cameraController; }
    const gx::Ref<FieldEnvironment>& getFieldEnvironment() const { return _fieldEnvironment; }
    const gx::Ref<StageLabel>& getStageLabel() const { return _stageLabel; }
    const gx::Ref<BlindEffect>& getBlind() const { return _blind; }
    const std::shared_ptr<SoundPlayer>& getSoundPlayer() const { return _soundPlayer; }

protected:
    std::string _level;
    gx::Ref<TDLevel> _levelObj;
    gx::Ref<CameraController> _cameraController;
    gx::Ref<FieldEnvironment> _fieldEnvironment;
    gx::Ref<gx::GxGroup> _enemyGroup;
    gx::Ref<gx::GxGroup> _weaponGroup;
    gx::Ref<StageLabel> _stageLabel;
    gx::Ref<gx::GxGroup> _hudLayer;
    gx::Ref<gx::GxGroup> _effectLayer;
    bool _bGameMode = false;
    bool _bGameOver = false;
    gx::Ref<BlindEffect> _blind;
    bool _bFinished = false;
    std::shared_ptr<SoundPlayer> _soundPlayer;

private:
    bool _overlook;
};

} // namespace game
