#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/novel/system/Characters.h"

namespace game {

// The named character animations that scripts apply ("anime" command): each
// builder turns the command's extra arguments into a tween description for
// Characters::setAnimation, whose completion brings the character back to rest.
class Animations {
public:
    // Arguments are taken from the front of the array. Throws gx::Error when
    // the arguments do not fit the animation.
    using Builder = std::function<TweenDescription(std::vector<std::string>& args, const std::string& id,
                                                   const gx::Ref<Characters>& characters)>;

    // The builder of a name (case-sensitive), or null.
    static const Builder* get(const std::string& name);
    static std::vector<std::string> names();

    // Pause after a ping-pong animation's last leg before the character is set to rest.
    static constexpr double kRestDelay = 0.064;

private:
    static const std::map<std::string, Builder>& table();
};

} // namespace game
