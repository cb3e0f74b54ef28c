// The companions as bust-ups, one picture per expression. The figure stays in
// place, so a change of expression does not jump.
#include "Gen.h"
#include "Style.h"

using namespace style;

#define CHARA(id, n, mood, blush) \
    PICTURE(id, 320, 480) { girl(cr, companion(n), Expression{Mood::mood, blush}); }

CHARA("ch_1_egao", 1, Smile, false)
CHARA("ch_1_odoroki", 1, Surprise, false)
CHARA("ch_1_jitome", 1, Sceptic, false)
CHARA("ch_2_dere", 2, Fond, true)
CHARA("ch_2_ikari", 2, Anger, false)
CHARA("ch_2_yorokobi", 2, Joy, false)
CHARA("ch_3_egao", 3, Smile, false)
CHARA("ch_3_awate", 3, Flustered, false)
CHARA("ch_4_egao_tere", 4, Smile, true)
CHARA("ch_4_komari_tere", 4, Troubled, true)
CHARA("ch_4_kihon_tere", 4, Neutral, true)
CHARA("ch_5_e", 5, Smile, false)
CHARA("ch_5_g", 5, Anger, false)
CHARA("ch_5_h", 5, Troubled, false)
