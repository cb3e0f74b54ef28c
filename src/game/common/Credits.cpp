/*
 * Builds the credit texts once, on first call, as function-local statics, and hands out references
 * to them for the rest of the run. The roll's blocks go through block(), which writes the heading,
 * a blank line, then each entry indented by two spaces. The staff page keeps its texts as written,
 * with a fixed position for each heading.
 */
#include "game/common/Credits.h"

namespace game {

const char* const Credits::kMessage = "THANK YOU FOR PLAYING!\n\n  MERRY CHRISTMAS!\n\n AND HAPPY NEW YEAR!";

namespace {

// Entries are joined with line breaks but none follows the last, so a block never ends in a break:
// heading H with entries {a, b} gives "H\n\n  a\n  b". An empty list gives the heading and the two
// breaks only.
std::string block(const std::string& heading, const std::vector<std::string>& entries) {
    std::string text = heading + "\n\n";
    for (size_t i = 0; i < entries.size(); ++i) text += "  " + entries[i] + (i + 1 < entries.size() ? "\n" : "");
    return text;
}

} // namespace

const std::vector<Credits::RollBlock>& Credits::staffs() {
    // Built on first call. Entries that already start with two spaces and a dash end up four
    // spaces in, under the entry before them. The single extra break after that block is added
    // here because block() leaves none at its end.
    static const std::vector<RollBlock> blocks = {
        {250, block("イラスト", {"雪見 あかり", "柊 ことの", "もみの木工房", "真白 ねね", "ほしくず画房"})},
        {250, block("シナリオ", {"鈴鳴 ゆず", "冬野 しおり", "暖炉 まきお", "とのさま雪だるま", "夜更かし文庫"})},
        {180, block("背景", {"こたつ背景部", "灯台 みなと"})},
        {210, block("音楽", {"Yukimichi", "Hollybell", "Drumkeeper"})},
        {210, block("ドット", {"ちびドット組", "点々 ぴくせ", "四角 まるこ"})},
        {160, block("プログラム", {"歯車 とおる"})},
        {180, block("システムグラフィック", {"窓枠 ふれむ", "ボタン工房"})},
        {160, block("ＳＤ", {"ちび雪 ころん"})},
        {160, block("ロゴデザイン", {"星飾り りぼん"})},
        {430, block("素材サイト様 ",
                    {"ゆきあかり素材館", "  - drumhollowstead.example/yuki", "こおり文字の森",
                     "  - drumhollowstead.example/moji", "ひいらぎ効果音店", "  - drumhollowstead.example/oto",
                     "ねこまど写真室", "  - drumhollowstead.example/shashin", "くつした素材箱",
                     "  - drumhollowstead.example/kutsushita", "まどろみフリー音源",
                     "  - drumhollowstead.example/ongen"}) +
                  "\n"},
        {160, block("スペシャルサンクス", {"遊んでくれたあなた"})},
        {160, block("企画", {"ドラムホロウステッド製作委員会"})},
    };
    return blocks;
}

const std::vector<Credits::StaffBlock>& Credits::staffPage() {
    // Each heading carries its own trailing break, and each block's lines are joined by "\n". x
    // 150 and x 390 make two columns, and y grows down each column.
    static const std::vector<StaffBlock> page = {
        {"企画\n", 150, 120, "製作委員会"},
        {"プログラム\n", 150, 168, "歯車 とおる GR-01"},
        {"シナリオ\n", 150, 216, "鈴鳴 ゆず SZ-07\n冬野 しおり FY-12\n暖炉 まきお DR-03\nとのさま雪だるま\n夜更かし文庫 YF-99"},
        {"イラスト\n", 150, 341, "雪見 あかり YM-21\n柊 ことの HR-08\nもみの木工房\n真白 ねね MS-04\nほしくず画房 HG-15"},
        {"音楽\n", 390, 120, "Yukimichi DH-01\nHollybell DH-02\nDrumkeeper DH-03"},
        {"ドット\n", 390, 210, "ちびドット組 CD-05\n点々 ぴくせ TP-09\n四角 まるこ\n  (雪だるま担当)"},
        {"背景\n", 390, 315, "こたつ背景部 KT-01\n灯台 みなと TM-14"},
        {"システムグラフィック\n", 390, 380, "窓枠 ふれむ MF-10\nボタン工房 BK-02"},
    };
    return page;
}

} // namespace game
