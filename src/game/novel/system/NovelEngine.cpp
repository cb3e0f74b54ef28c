#include "game/novel/system/NovelEngine.h"

#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "game/Reg.h"
#include "game/common/BlindEffect.h"
#include "game/common/KeyInput.h"
#include "game/common/MusicDatas.h"
#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatLabel.h"
#include "game/novel/ScriptCommands.h"
#include "game/novel/system/Animations.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/Functions.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/SaveSlots.h"
#include "game/novel/system/TextWindow.h"
#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/GxSubState.h"
#include "gx/input/keyboard/GxKeyList.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxSave.h"
#include "gx/util/GxTrace.h"

namespace game {

namespace {

// The state the engine plays on (overlays open over it).
gx::Ref<gx::GxState> currentState() { return gx::GxG::state(); }

} // namespace

// The same splitting as LinkList::parseLinks: "" gives one empty string and "a,,b" gives three.
std::vector<std::string> NovelEngine::splitArgs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(',', start);
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

NovelEngine::NovelEngine() : gx::GxGroup(0) {}

void NovelEngine::postConstruct() {
    // The members' callbacks hold only a weak reference, so they do nothing once the engine is
    // gone.
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    auto self = [weakSelf]() { return std::static_pointer_cast<NovelEngine>(weakSelf.lock()); };

    _background = gx::make<Background>();
    add(_background);
    _characters = gx::make<Characters>();
    add(_characters);
    _linkList = gx::make<LinkList>([self](const std::string& id) {
        if (auto me = self()) me->onSelectLink(id);
    });
    add(_linkList);
    TextWindow::Buttons buttons{
        [self] { if (auto me = self()) me->openSaveWindow(); },
        [self] { if (auto me = self()) me->openLoadWindow(); },
        [self] { if (auto me = self()) me->openOptionsWindow(); }};
    _textWindow = gx::make<TextWindow>(buttons);
    add(_textWindow);
    _todo = gx::make<FlatLabel>(40, 80, 560, 200, std::string("TODO"), 18, std::string("left"));
    add(_todo);
    _blind = gx::make<BlindEffect>();
    add(_blind);
    _soundPlayer = std::make_shared<SoundPlayer>();

    // Registered after the members exist; reset clears the table and calls postConstruct again,
    // which registers it anew.
    Functions::registerAll(*this);

    _linkList->set_visible(false);
    _todo->set_visible(false);
    _bActive = true;
    // The engine starts waiting: no command runs until advance or setReady clears _bWait.
    _bWait = true;
    _bSelect = false;
    _bShutdown = false;
}

void NovelEngine::addFunction(const std::string& name, Function function) { _functions[name] = std::move(function); }

void NovelEngine::loadScript(const std::string& scenarioId, int index) {
    // The index is set before the new script replaces the old one, and the blind fades in over one
    // second.
    auto script = std::make_unique<NovelScript>(scenarioId);
    script->setCurrentIndex(index);
    _senario = std::move(script);
    _blind->fadeIn(1.0);
}

bool NovelEngine::save(int slot) {
    std::string problem;
    const bool written = SaveSlots::write(
        slot,
        [this](gx::Dynamic& data) {
            data.set("date", SaveSlots::now());
            data.set("novelTitle", Reg::title);
            data.set("year", static_cast<int>(Reg::year));
            const std::int32_t counters[] = {Reg::nChoose01, Reg::nChoose02, Reg::nChoose03, Reg::nChoose04,
                                             Reg::nChoose05};
            for (int i = 0; i < 5; ++i) data.set("nChoose0" + std::to_string(i + 1), static_cast<int>(counters[i]));
            gx::Dynamic log = gx::Dynamic::array();
            for (const std::string& entry : Reg::logMessages) log.push(entry);
            data.set("logMessages", log);
            data.set("bActive", _bActive);
            data.set("bWait", _bWait);
            data.set("bSelect", _bSelect);
            data.set("script", _senario ? _senario->getCurrentScript() : std::string());
            // -1 marks a slot saved without a scenario.
            data.set("index", _senario ? _senario->getCurrentIndex() : -1);
            _background->save(data);
            _characters->save(data);
            _linkList->save(data);
            _textWindow->save(data);
            _soundPlayer->save(data);
            data.set("title", Reg::title);
            data.set("used", true);
        },
        &problem);
    // A failed write is only traced; the window learns of it through the return value.
    if (!written) gx::GxTrace::trace("Story save slot " + std::to_string(slot) + " was not saved: " + problem);
    // The slot's answer is what the player waits for; the read marks go behind it.
    gx::GxSave::WriteInBackground offTheStep;
    Reg::saveAlreadies();
    return written;
}

bool NovelEngine::load(int slot) {
    std::string problem;
    const auto contents = SaveSlots::read(slot, &problem);
    if (!contents) {
        gx::GxTrace::trace("Story save slot " + std::to_string(slot) + " was not loaded: " + problem);
        return false;
    }
    // The layers' sub-records are read from the bound record itself, while the top-level fields
    // come from what SaveSlots::read checked.
    gx::GxSave record;
    record.bind(SaveSlots::recordName(slot));
    const gx::Dynamic data = record.data;

    Reg::title = contents->novelTitle;
    Reg::year = contents->year;
    Reg::nChoose01 = contents->nChoose[0];
    Reg::nChoose02 = contents->nChoose[1];
    Reg::nChoose03 = contents->nChoose[2];
    Reg::nChoose04 = contents->nChoose[3];
    Reg::nChoose05 = contents->nChoose[4];
    // A slot without a log keeps the current one.
    if (contents->logMessages) Reg::logMessages = *contents->logMessages;
    _bActive = contents->bActive;
    _bWait = contents->bWait;
    _bSelect = contents->bSelect;
    // The script is loaded before the layers restore, and it starts the blind's fade-in.
    loadScript(contents->script, contents->index);
    _background->restore(data);
    _characters->restore(data);
    _linkList->restore(data);
    _textWindow->restore(data);
    _soundPlayer->restore(data);
    // A story saved with its windows hidden comes back hidden, so that Space
    // shows them again.
    _textWindow->set_visible(_bActive);
    _linkList->set_visible(_bSelect && _bActive);
    _linkList->set_active(_bSelect && _bActive);
    _todo->set_visible(false);
    // A story stopped by a script fault goes on from the slot.
    if (!_error.empty()) {
        _error.clear();
        _bShutdown = false;
    }
    return true;
}

void NovelEngine::update() {
    gx::GxGroup::update();
    // Members still update after a shutdown, so running fades finish; only input and commands
    // stop.
    if (_bShutdown) return;
    updateInput();
    if (!_bActive || _bWait) return;
    _todo->set_visible(false);
    runCommands();
    // Each batch ends waiting, even when the scenario simply ran out, so the next batch needs
    // advance or setReady.
    _bWait = true;
}

void NovelEngine::runCommands() {
    if (!_senario) return;
    int run = 0;
    while (!_bShutdown && !_bWait && _senario->hasNext()) {
        auto command = _senario->next();
        // The mark goes on the command's own line: a jump has moved the
        // cursor (and a scenario jump the scenario) by the time it has run.
        const std::string scenario = _senario->getCurrentScript();
        try {
            execute(*command);
        } catch (const PackUnreadable& e) {
            // No fault of the script: the pack gives nothing more, so the
            // title says so in place of the script-error screen.
            _bShutdown = true;
            // The line is prefixed to the pack error before the title screen reports it.
            ScreenFlow::leaveForPack(
                e.within("The story at \"" + scenario + "\" line " + std::to_string(command->index() + 1) + ": "));
            return;
        } catch (const std::exception& e) {
            stopWithError("\"" + _senario->getCurrentScript() + "\" line " + std::to_string(command->index() + 1) +
                          ": " + e.what());
            return;
        }
        // A picture or track the pack could not give has sent the screen to
        // the title: the rest of the page is never shown.
        if (ScreenFlow::leavingForPack()) {
            _bShutdown = true;
            return;
        }
        // A line is marked read only after it ran without fault; Control-skip relies on these
        // marks.
        Reg::alreadyRead(scenario, command->index());
        // After kMaxCommandsPerStep commands with more still pending and no wait, the loop is
        // treated as endless and the story stops.
        if (++run >= kMaxCommandsPerStep && !_bShutdown && !_bWait && _senario->hasNext()) {
            stopWithError("\"" + _senario->getCurrentScript() + "\" line " + std::to_string(command->index() + 1) +
                          ": " + std::to_string(run) + " commands ran without a wait; the scenario loops without "
                          "waiting for the player");
            return;
        }
    }
}

void NovelEngine::stopWithError(const std::string& message) {
    _error = message;
    _bShutdown = true;
    gx::GxTrace::trace("Script error: " + message);
    _todo->setText("スクリプトのエラーで物語が止まりました。\n" + message);
    _todo->set_visible(true);
}

void NovelEngine::execute(const NovelCommand& c) {
    const std::string& t = c.type();
    const ScriptCommand* command = findScriptCommand(t);
    if (!command) {
        // Skipped like a comment, but said once per line so a typo is found;
        // a loop over the line does not repeat it.
        const std::string scenario = _senario ? _senario->getCurrentScript() : std::string();
        // One entry per (scenario, line) pair: the first sighting traces, any repeat of that line
        // does not.
        if (_unknownLogged.emplace(scenario, c.index()).second)
            gx::GxTrace::trace("Script: \"" + scenario + "\" line " + std::to_string(c.index() + 1) +
                               ": unknown command \"" + t + "\" skipped");
        return;
    }
    // Reads an argument of the command by key through the command's table.
    auto s = [&](const char* key) { return command->text(c, key); };
    using Key = ScriptKey;
    switch (command->action) {
    case ScriptAction::None:
    case ScriptAction::Label: break;
    case ScriptAction::SetText: setTextWindowText(s(Key::Text), s(Key::Name)); break;
    case ScriptAction::AddText: addTextWindowText(s(Key::Text)); break;
    case ScriptAction::Wait: setWait(); break;
    case ScriptAction::Todo: setTodoText(c.value()); break;
    case ScriptAction::BackgroundColor: setBackGroundColor(NovelScript::toInt(s(Key::Color))); break;
    case ScriptAction::BackgroundImage:
        setBackgroundImage(s(Key::Image), NovelScript::toFloat(s(Key::Duration)));
        break;
    case ScriptAction::FadeIn: setFadeIn(NovelScript::toFloat(s(Key::Duration))); break;
    case ScriptAction::FadeOut: setFadeOut(NovelScript::toFloat(s(Key::Duration))); break;
    case ScriptAction::Sound: playSound(s(Key::Sound)); break;
    case ScriptAction::Music: playMusic(s(Key::Music)); break;
    case ScriptAction::MusicStop: stopMusic(); break;
    // The shake strength is fixed at 0.05; only the duration comes from the script.
    case ScriptAction::Shake: shakeCamera(0.05, NovelScript::toFloat(s(Key::Duration))); break;
    case ScriptAction::Jump: jumpTo(s(Key::Label)); break;
    case ScriptAction::SuperJump: superJumpTo(s(Key::Script), s(Key::Label)); break;
    case ScriptAction::Call: callFunction(s(Key::Function), splitArgs(s(Key::Args))); break;
    case ScriptAction::Links: setLinks(splitArgs(s(Key::Links))); break;
    case ScriptAction::Image:
        setImage(s(Key::Id), s(Key::Image), NovelScript::toInt(s(Key::X)), NovelScript::toInt(s(Key::Y)),
                 NovelScript::toFloat(s(Key::Scale)));
        break;
    case ScriptAction::Anime: setAnime(s(Key::Id), s(Key::Anime), splitArgs(s(Key::Args))); break;
    case ScriptAction::ImageExit: exitImage(s(Key::Id)); break;
    case ScriptAction::ImageExitAll: exitAllImage(); break;
    case ScriptAction::Title: updateTitle(s(Key::Title)); break;
    case ScriptAction::Flash: doFlash(); break;
    case ScriptAction::Flash2: doFlash2(); break;
    }
}

void NovelEngine::updateInput() {
    auto mouse = gx::GxG::mouse;
    if (!_bActive) {
        // While the windows are hidden only Space counts: it shows the text window, the choice
        // list as well if a choice is open, and makes the story active.
        if (!_textWindow->visible() && KeyInput::justPressed(gx::GxKey::SPACE)) {
            _textWindow->set_visible(true);
            if (_bSelect) {
                _linkList->set_visible(true);
                _linkList->set_active(true);
            }
            _bActive = true;
        }
        return;
    }
    // Space hides both windows and deactivates the list, so the story neither advances nor takes
    // clicks until Space again.
    if (KeyInput::justPressed(gx::GxKey::SPACE)) {
        _textWindow->set_visible(false);
        _linkList->set_visible(false);
        _linkList->set_active(false);
        _bActive = false;
        return;
    }
    const bool wheelDown = mouse && mouse->wheel < 0;
    const bool wheelUp = mouse && mouse->wheel > 0;
    bool click = false;
    if (mouse && mouse->justPressed()) {
        // A click in the window's button area does not advance, so pressing save, load or options
        // does not also move the story on.
        const bool onButtons = mouse->screenX >= kButtonAreaLeft && mouse->screenY >= kButtonAreaTop &&
                               mouse->screenY <= kButtonAreaBottom;
        click = !onButtons;
    }
    // The branches are checked in order and at most one acts per step, so a press that advances
    // never also opens a window.
    if (KeyInput::justPressed(gx::GxKey::ENTER) || KeyInput::justPressed(gx::GxKey::Z) || wheelDown || click) {
        advance();
    } else if (KeyInput::pressed(gx::GxKey::CONTROL)) {
        // Holding Control advances every step, but only while the line after the cursor is marked
        // read.
        if (_senario && Reg::canSkip(_senario->getCurrentScript(), _senario->getCurrentIndex() + 1)) advance();
    } else if (KeyInput::justPressed(gx::GxKey::ESCAPE)) {
        openOptionsWindow();
    } else if (KeyInput::justPressed(gx::GxKey::A)) {
        // reserved: nothing more this step
    } else if (KeyInput::justPressed(gx::GxKey::S)) {
        openSaveWindow();
    } else if (KeyInput::justPressed(gx::GxKey::L)) {
        openLoadWindow();
    } else if (KeyInput::justPressed(gx::GxKey::UP) || wheelUp) {
        openLogWindow();
    }
}

void NovelEngine::advance() {
    // The first press finishes any running text, background or character effect; only a press with
    // all of them finished ends the wait, and _bWait = _bSelect keeps it while a choice is open.
    if (_textWindow->isFinished() && _background->isFinished() && _characters->isFinished()) {
        _bWait = _bSelect;
    } else {
        _textWindow->cancel();
        _background->cancel();
        _characters->cancel();
    }
}

void NovelEngine::setTextWindowText(const std::string& text, const std::string& name) {
    _textWindow->setText(text, name);
    // Each line enters the log as "name:text"; addTextWindowText appends to that same head entry.
    Reg::addLogMessage(name + ":" + text);
}

void NovelEngine::addTextWindowText(const std::string& text) {
    _textWindow->addText(text);
    Reg::appendHeadLogMessage(text);
}

void NovelEngine::setTodoText(const std::string& text) {
    _todo->setText(text);
    _todo->set_visible(true);
}

void NovelEngine::setBackGroundColor(int32_t color) { _background->changeColor(static_cast<uint32_t>(color)); }
void NovelEngine::setBackgroundImage(const std::string& image, double duration) {
    // A picture the pack cannot give is no fault of the script: the scene
    // goes on over the background colour.
    if (!MyAssets::pictureOrNone(image)) {
        _background->fadeOut(duration);
        return;
    }
    _background->changeImage(image, duration);
}
void NovelEngine::setFadeIn(double duration) { _background->fadeIn(duration); }
void NovelEngine::setFadeOut(double duration) { _background->fadeOut(duration); }
void NovelEngine::playSound(const std::string& id) { _soundPlayer->playSound(id); }
void NovelEngine::playMusic(const std::string& id) {
    // A track the pack cannot give is not a fault of the script: the story
    // goes on in silence, as every other screen does.
    _soundPlayer->tryPlayMusic(id, MusicDatas::getLoopTimingFromMusicId(id));
}
void NovelEngine::stopMusic() { _soundPlayer->stopMusic(); }

void NovelEngine::shakeCamera(double intensity, double duration) {
    if (gx::GxG::camera) gx::GxG::camera->shake(intensity, duration);
}

void NovelEngine::doFlash() {
    if (gx::GxG::camera) gx::GxG::camera->flash(0xCCFFFFFFu, 0.3);
}

void NovelEngine::doFlash2() {
    if (!gx::GxG::camera) return;
    std::weak_ptr<gx::GxCamera> weakCamera = gx::GxG::camera;
    // Two flashes, 0.1 then 0.3 seconds; the second holds only a weak reference and is skipped if
    // the camera is gone.
    gx::GxG::camera->flash(0xCCFFFFFFu, 0.1, [weakCamera] {
        if (auto camera = weakCamera.lock()) camera->flash(0xCCFFFFFFu, 0.3);
    });
}

void NovelEngine::jumpTo(const std::string& label) { _senario->jumpTo(label); }

void NovelEngine::superJumpTo(const std::string& scenarioId, const std::string& label) {
    _senario->superJumpTo(scenarioId, label);
    // The read marks are saved on every scenario jump, moved off the step by the guard.
    gx::GxSave::WriteInBackground offTheStep;  // a story step
    Reg::saveAlreadies();
}

void NovelEngine::callFunction(const std::string& name, const std::vector<std::string>& args) {
    auto it = _functions.find(name);
    if (it == _functions.end()) throw gx::Error("unknown story function \"" + name + "\"");
    // A copy: a function may replace the table's entry while it runs.
    Function f = it->second;
    f(*this, args);
}

void NovelEngine::setLinks(const std::vector<std::string>& links) {
    std::vector<LinkList::Link> records;
    // Pairs of id and caption; an unpaired last element is ignored, so a single element throws
    // below.
    for (size_t i = 0; i + 1 < links.size(); i += 2) records.push_back({links[i], links[i + 1]});
    // Without a choice to click the story would wait for ever.
    if (records.empty()) throw gx::Error("a choice list needs at least one id and caption");
    _linkList->setLinks(records);
    _linkList->set_visible(true);
    _linkList->set_active(true);
    // The story waits with a choice open; advance keeps it waiting until a button is clicked.
    _bSelect = true;
    setWait();
}

void NovelEngine::onSelectLink(const std::string& id) {
    (void)id;
    _linkList->set_visible(false);
    _bSelect = false;
    // The chosen id stays in the list, where gotoTargetSenario and unchicchi1 read it through
    // getLastLinkId.
    setReady();
}

std::string NovelEngine::getLastLinkId() const { return _linkList->getLast(); }

void NovelEngine::setImage(const std::string& id, const std::string& image, int x, int y, double scale) {
    // As a background: the scene goes on without the picture.
    if (!MyAssets::pictureOrNone(image)) return;
    _characters->setImage(id, image, x, y, scale);
}

void NovelEngine::setAnime(const std::string& id, const std::string& anime, std::vector<std::string> args) {
    const Animations::Builder* builder = Animations::get(anime);
    if (!builder) throw gx::Error("unknown animation \"" + anime + "\"");
    // The builder gets the arguments, the id and the character layer, and returns the description
    // applied below.
    TweenDescription description = (*builder)(args, id, _characters);
    _characters->setAnimation(id, description);
}

void NovelEngine::exitImage(const std::string& id) { _characters->exitChara(id); }
void NovelEngine::exitAllImage() { _characters->exitChara(); }

void NovelEngine::updateTitle(const std::string& title) {
    const std::string year = std::to_string(Reg::year);
    std::string out;
    size_t start = 0;
    for (;;) {
        // Each "$year" is replaced: in year 2, "Year $year" becomes "Year 2"; p + 5 steps past the
        // five characters of "$year".
        size_t p = title.find("$year", start);
        if (p == std::string::npos) break;
        out += title.substr(start, p - start) + year;
        start = p + 5;
    }
    out += title.substr(start);
    Reg::title = out;
}

void NovelEngine::openSaveWindow() {
    auto state = currentState();
    if (!state) return;
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    ScreenFlow::openSaveWindow(*state, [weakSelf](int slot) {
        auto me = std::static_pointer_cast<NovelEngine>(weakSelf.lock());
        // False when the engine is gone, so the window treats the slot as not saved.
        return me && me->save(slot);
    });
}

void NovelEngine::openLoadWindow() {
    auto state = currentState();
    if (!state) return;
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    ScreenFlow::openLoadWindow(*state, [weakSelf](int slot) {
        auto me = std::static_pointer_cast<NovelEngine>(weakSelf.lock());
        return me && me->load(slot);
    });
}

void NovelEngine::openLogWindow() {
    if (auto state = currentState()) ScreenFlow::openMessageLog(*state);
}

void NovelEngine::openOptionsWindow() {
    auto state = currentState();
    if (!state) return;
    // The watch starts before the settings open, so onOptionsClosed sees only changes made in
    // them.
    _musicVolumeWatch.start();
    ScreenFlow::openSettings(*state, gx::weakCallback(this, &NovelEngine::onOptionsClosed),
                             gx::weakCallback(this, &NovelEngine::onBackToTitle));
}

void NovelEngine::onOptionsClosed() {
    if (_musicVolumeWatch.changed()) _soundPlayer->setMusicVolume(Reg::getMusicVolume());
}

void NovelEngine::onBackToTitle() {
    auto state = currentState();
    // Only acts while a sub-state (the settings) is open, since the question opens over it.
    if (!state || !state->subState) return;
    auto settings = state->subState;
    // The callback holds its own reference to the sound player, so it can stop the music even if
    // the engine is gone by then.
    auto player = _soundPlayer;
    // The box closes itself after its answer; "no" leaves the settings open.
    ScreenFlow::openQuestion(*settings, 400, 200, "セーブしていない情報は失われます\n\nタイトルに戻りますか？",
                             [player](bool yes) {
                                 if (yes) ScreenFlow::leave(nullptr, 0, ScreenFlow::title(), player);
                             });
}

void NovelEngine::reset() {
    // Members are destroyed out of the group, which stays usable; their
    // destroy stops their own fades, timers and tweens.
    std::vector<gx::Ref<gx::GxBasic>> old(members.begin(), members.end());
    clear();
    for (auto& member : old)
        if (member) member->destroy();
    if (_soundPlayer) _soundPlayer->stopMusic();
    _soundPlayer = nullptr;
    _senario.reset();
    _functions.clear();
    _error.clear();
    _unknownLogged.clear();
    // Everything is cleared so postConstruct can rebuild the screen from scratch.
    _musicVolumeWatch = MusicVolumeWatch();
    postConstruct();
}

void NovelEngine::destroy() {
    // The group and its members are destroyed first; the references are dropped after.
    gx::GxGroup::destroy();
    _senario.reset();
    if (_soundPlayer) _soundPlayer->stopMusic();
    _soundPlayer = nullptr;
    _textWindow = nullptr;
    _background = nullptr;
    _characters = nullptr;
    _linkList = nullptr;
    _blind = nullptr;
    _todo = nullptr;
    _functions.clear();
}

} // namespace game
