/*
 * Builds the weapon deployment layer from the current level. It draws a grid bitmap once and adds
 * a blinking marker on each cell the level map marks as locatable, then adds the selection panel,
 * description panel and cursor. Those three report back through weak callbacks into onClickWeapon
 * and onClickCell. onClickWeapon keeps the chosen kind and pushes it to the description panel and
 * the cursor. onClickCell asks the engine to place that kind and hides the cell's marker when the
 * engine accepts it.
 */
#include "game/td/system/WeaponDeployWindow.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/Reg.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/util/GxSpriteUtil.h"

namespace game {

// Reg::level must already be set here. Its column and row counts size both the grid lines and the
// marker loop.
void WeaponDeployWindow::postConstruct() {
    gx::GxGroup::postConstruct();
    const auto& level = Reg::level;
    const int32_t cols = level->getLevelWidth(), rows = level->getLevelHeight();
    const int32_t fullWidth = level->getFullWidth(), fullHeight = level->getFullHeight();

    // All lines in one field-sized bitmap, drawn once. It is the grid's own:
    // drawing into a cached shared bitmap would reach other sprites.
    _grid = gx::make<gx::GxSprite>(0, 0);
    _grid->makeGraphic(fullWidth, fullHeight, 0x00000000, true);
    add(_grid);
    gx::GxLineStyle line;
    line.color = kLineColor;
    line.thickness = kLineThickness;
    // A 1-pixel line centred on a pixel edge would smear over two pixels at
    // half strength: each line fills the pixel column (row) that starts at
    // its coordinate, the last one the field's own last column (row).
    auto crisp = [](int32_t at, int32_t full) { return std::min(at + 0.5, full - 0.5); };
    std::vector<std::array<double, 4>> lines;
    for (int32_t i = 0; i <= cols; ++i) {
        const double x = crisp(i * kTileSize, fullWidth);
        lines.push_back({x, 0, x, double(fullHeight)});
    }
    for (int32_t i = 0; i <= rows; ++i) {
        const double y = crisp(i * kTileSize, fullHeight);
        lines.push_back({0, y, double(fullWidth), y});
    }
    // One draw: a draw per line converted the whole field-sized bitmap each time.
    gx::GxSpriteUtil::drawLines(_grid, lines, &line);

    const auto& map = level->getLevelMap();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            if (!map->isLocatableTile(col, row)) continue;
            auto marker = gx::make<gx::GxSprite>(col * kTileSize, row * kTileSize);
            marker->loadGraphic(std::string("locatable"), true);
            marker->animation->add("default", {0, 1}, 1, true);
            marker->animation->play(std::string("default"));
            // The key is col + cols * row, so on a 10-column field the cell at column 3, row 2 is
            // key 23. onClickCell rebuilds the same key from the clicked cell.
            _cursors[col + cols * row] = marker;
            add(marker);
        }
    }

    _weaponSelectWindow = gx::make<WeaponSelectWindow>(gx::weakCallback(this, &WeaponDeployWindow::onClickWeapon));
    add(_weaponSelectWindow);
    _weaponDescribeWindow = gx::make<WeaponDescribeWindow>();
    add(_weaponDescribeWindow);
    _weaponCursor = gx::make<WeaponCursor>(gx::weakCallback(this, &WeaponDeployWindow::onClickCell));
    add(_weaponCursor);
}

// Clicking the chosen id twice clears the choice, and a different id replaces it. Both panels are
// told after every click, and they get nullopt when the choice was cleared.
void WeaponDeployWindow::onClickWeapon(const std::string& weaponId) {
    if (_currentWeapon && *_currentWeapon == weaponId)
        _currentWeapon.reset();
    else
        _currentWeapon = weaponId;
    _weaponDescribeWindow->updateWeaponDescribe(_currentWeapon);
    _weaponCursor->setWeapon(_currentWeapon);
}

void WeaponDeployWindow::onClickCell(int32_t cellX, int32_t cellY) {
    // Only the engine decides whether the cell takes the kind. A missing engine or a refusal
    // leaves every marker as it is. The marker is hidden only while the selection panel is active.
    // A cell with no marker, because it is not locatable, finds nothing in the map.
    if (!_gameEngine) return;
    if (!_gameEngine->setWeapon(cellX, cellY, _currentWeapon)) return;
    if (!_weaponSelectWindow || !_weaponSelectWindow->active() || !Reg::level) return;
    auto it = _cursors.find(cellX + Reg::level->getLevelWidth() * cellY);
    if (it != _cursors.end()) it->second->set_visible(false);
}

// Pause stops updates of the selection panel, grid and cursor but leaves them visible. The markers
// are not touched and keep animating.
void WeaponDeployWindow::pause() {
    _weaponSelectWindow->set_active(false);
    _grid->set_active(false);
    _weaponCursor->pause();
}

void WeaponDeployWindow::resume() {
    _weaponSelectWindow->set_active(true);
    _grid->set_active(true);
    _weaponCursor->resume();
}

// Unlike pause, this also hides the grid and stops and hides every marker. enable shows every
// marker again, including ones hidden by onClickCell.
void WeaponDeployWindow::disable() {
    _weaponSelectWindow->set_active(false);
    _grid->set_visible(false);
    _weaponCursor->disable();
    for (auto& [key, marker] : _cursors) {
        marker->set_active(false);
        marker->set_visible(false);
    }
}

void WeaponDeployWindow::enable() {
    _weaponSelectWindow->set_active(true);
    _grid->set_visible(true);
    _weaponCursor->enable();
    for (auto& [key, marker] : _cursors) {
        marker->set_active(true);
        marker->set_visible(true);
    }
}

// The base destroy runs first, while the children are still held. Only then are this layer's
// references dropped.
void WeaponDeployWindow::destroy() {
    gx::GxGroup::destroy();
    _grid = nullptr;
    _weaponCursor = nullptr;
    _weaponSelectWindow = nullptr;
    _weaponDescribeWindow = nullptr;
    _cursors.clear();
    _gameEngine = nullptr;
}

} // namespace game
