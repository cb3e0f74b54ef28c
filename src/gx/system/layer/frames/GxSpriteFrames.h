#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/system/layer/frames/GxFrame.h"

namespace gx {

// The ordered, named set of frames one cut of a sheet yields; it does not own them.
class GxSpriteFrames : public IGxDestroyable {
public:
    explicit GxSpriteFrames(const std::string& Name) : name(Name) {}

    std::vector<Ref<GxFrame>> frames;
    std::unordered_map<std::string, Ref<GxFrame>> framesHash;
    std::string name;

    virtual void addFrame(const Ref<GxFrame>& frame) {
        frames.push_back(frame);
        if (frame) framesHash[frame->name] = frame;
    }
    void destroy() override {
        frames.clear();
        framesHash.clear();
        name.clear();
    }
};

} // namespace gx
