// A story window types its line one character per tick; each character costs
// one redraw of a 400 x 100 text. This measures that redraw.
#include <benchmark/benchmark.h>

#include "platform/graphics/BitmapData.h"
#include "platform/text/TextField.h"

#include <string>
#include <vector>

namespace {

const char* kLine =
    "雪の降る夜、小さな村の広場に大きなツリーが立っていた。子供たちは窓から外を眺め、"
    "サンタの来るのを待っている。けれども今年の冬は何かがおかしい。空の向こうから、";

std::vector<std::string> prefixes(size_t count) {
    std::vector<std::string> out;
    std::string s(kLine);
    size_t i = 0;
    std::string cur;
    while (i < s.size() && out.size() < count) {
        unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        cur += s.substr(i, len);
        out.push_back(cur);
        i += len;
    }
    return out;
}

void BM_PlatformTextRedrawPerTypedCharacter(benchmark::State& state) {
    auto texts = prefixes(80);
    platform::TextField field;
    platform::TextFormat fmt(std::string("M+ 2m regular"), 16, 0xFFFFFF);
    field.setDefaultTextFormat(fmt);
    field.setWordWrap(true);
    field.setWidth(400);
    field.setHeight(100);
    platform::BitmapData bmp(400, 100, true, 0);
    size_t i = 0;
    for (auto _ : state) {
        field.setText(texts[i % texts.size()]);
        field.setTextFormat(fmt, 0, field.length());
        bmp.fillRect(bmp.rect(), 0);
        bmp.draw(field);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlatformTextRedrawPerTypedCharacter)->Unit(benchmark::kMicrosecond);

} // namespace

#include "gx/GxG.h"
#include "gx/text/GxText.h"

namespace {

// The same through the engine's text sprite, as a story window uses it:
// 400 x 100, the game's font at 16, a shadow border, one character more each time.
void BM_TextSpriteRedrawPerTypedCharacter(benchmark::State& state) {
    gx::GxG::staticSetup();
    auto texts = prefixes(80);
    gx::Ref<gx::GxText> text = gx::make<gx::GxText>(0, 0, 400, std::string(""));
    text->setFormat(std::string("font_default"), 16, 0xFFFFFF, std::string("left"), gx::GxText::BORDER_SHADOW,
                    0x222222);
    size_t i = 0;
    for (auto _ : state) {
        text->set_text(texts[i % texts.size()]);
        text->calcFrame();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    text->destroy();
}
BENCHMARK(BM_TextSpriteRedrawPerTypedCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
