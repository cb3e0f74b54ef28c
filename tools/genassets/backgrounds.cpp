// Full-screen backgrounds: the story's places, the briefing room, the
// sparkle cover and the two instruction screens.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

PICTURE("bg_kirakira", 640, 480) {
    // sparkles over deep blue, shown faintly behind the end roll and the gallery
    vgradient(cr, 0, 0, W, H, 0x1A2A6A, 0x4A2A6A);
    Rng r(77);
    for (int i = 0; i < 90; ++i) {
        double x = r.uniform(0, W), y = r.uniform(0, H), s = r.uniform(4, 16);
        uint32_t c = i % 3 == 0 ? pal::GOLD : i % 3 == 1 ? pal::WHITE : 0xFFB8E0;
        radialGlow(cr, x, y, s * 2.5, c, 0.35);
        rgb(cr, c, 0.9);
        star(cr, x, y, s, s * 0.25, 4);
        cairo_fill(cr);
    }
}

PICTURE("bg_street", 640, 480) {
    nightSky(cr, W, H, 31, 90);
    townRow(cr, W, 300, 41, 1.6);
    vgradient(cr, 0, 300, W, 180, pal::SNOW_SHADE, pal::SNOW);
    // the cobbled road running into the distance
    cairo_move_to(cr, 250, 300);
    cairo_line_to(cr, 390, 300);
    cairo_line_to(cr, 560, 480);
    cairo_line_to(cr, 80, 480);
    cairo_close_path(cr);
    fillOnly(cr, 0x8A93A8);
    for (int i = 0; i < 6; ++i) {
        double y = 310 + i * i * 5.0;
        rgb(cr, 0x6E778C);
        cairo_set_line_width(cr, 1 + i * 0.4);
        cairo_move_to(cr, 320 - (70 + i * i * 5.5), y);
        cairo_line_to(cr, 320 + (70 + i * i * 5.5), y);
        cairo_stroke(cr);
    }
    // street lamps
    for (int s : {-1, 1}) {
        double x = 320 + s * 210;
        cairo_rectangle(cr, x - 3, 220, 6, 200);
        fillOutline(cr, 0x2E3444, 1);
        radialGlow(cr, x, 215, 60, pal::WARM, 0.5);
        ellipse(cr, x, 215, 10, 13);
        fillOutline(cr, pal::WARM, 1.5);
        // garland between lamp and house
        cairo_move_to(cr, x, 232);
        cairo_curve_to(cr, x - s * 40, 262, x - s * 80, 262, x - s * 120, 240);
        rgb(cr, pal::GREEN_DARK);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    snowfall(cr, W, H, 12, 160, 2.5);
}

PICTURE("bg_room", 640, 480) {
    // a warm living room: wallpaper, a window on the snowy night, the fireplace and a tree
    vgradient(cr, 0, 0, W, 360, 0x8A5A48, 0x6E4436);
    for (int x = 0; x < W; x += 40) {
        cairo_rectangle(cr, x, 0, 18, 360);
        fillOnly(cr, pal::WHITE, 0.05);
    }
    vgradient(cr, 0, 360, W, 120, 0x6A4026, 0x4A2A18);
    for (int x = 0; x < W; x += 80) {
        cairo_move_to(cr, x, 360);
        cairo_line_to(cr, x - 30, 480);
        rgb(cr, 0x3A2014, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // window
    cairo_save(cr);
    roundRect(cr, 60, 60, 200, 190, 6);
    cairo_clip(cr);
    nightSky(cr, 640, 300, 51, 60);
    moon(cr, 200, 110, 18);
    snowfall(cr, 300, 300, 13, 60, 2);
    cairo_restore(cr);
    roundRect(cr, 60, 60, 200, 190, 6);
    rgb(cr, 0xE8DCC8);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_rectangle(cr, 157, 60, 6, 190);
    cairo_rectangle(cr, 60, 152, 200, 6);
    fillOnly(cr, 0xE8DCC8);
    // fireplace
    cairo_rectangle(cr, 330, 230, 180, 150);
    fillOutline(cr, 0xA8A0A0, 2);
    cairo_rectangle(cr, 318, 220, 204, 18);
    fillOutline(cr, 0x7A4E2D, 2);
    cairo_rectangle(cr, 365, 270, 110, 110);
    fillOnly(cr, 0x2A1810);
    radialGlow(cr, 420, 350, 90, pal::WARM_DEEP, 0.6);
    for (int k = 0; k < 3; ++k) {
        double x = 395 + k * 25;
        cairo_move_to(cr, x - 14, 375);
        cairo_curve_to(cr, x - 16, 340, x, 330 - k * 6, x + 2, 310 - (k == 1) * 20);
        cairo_curve_to(cr, x + 6, 335, x + 16, 345, x + 14, 375);
        cairo_close_path(cr);
        fillOnly(cr, k == 1 ? pal::WARM : pal::WARM_DEEP);
    }
    // stockings on the mantel
    for (int k = 0; k < 3; ++k) {
        double x = 350 + k * 60;
        cairo_move_to(cr, x, 238);
        cairo_line_to(cr, x + 18, 238);
        cairo_line_to(cr, x + 18, 275);
        cairo_curve_to(cr, x + 18, 290, x - 10, 292, x - 12, 282);
        cairo_line_to(cr, x, 270);
        cairo_close_path(cr);
        fillOutline(cr, k % 2 ? pal::GREEN : pal::RED, 1.5);
        cairo_rectangle(cr, x - 1, 236, 20, 8);
        fillOnly(cr, pal::SNOW);
    }
    pineTree(cr, 580, 400, 260, true, false);
    // presents
    for (int k = 0; k < 3; ++k) {
        double x = 530 + k * 36, w = 30 + (k % 2) * 8;
        cairo_rectangle(cr, x, 400 - w * 0.8, w, w * 0.8);
        fillOutline(cr, k == 1 ? pal::GOLD : k ? pal::RED : 0x3B5BA8, 1.5);
        cairo_rectangle(cr, x + w / 2 - 3, 400 - w * 0.8, 6, w * 0.8);
        fillOnly(cr, pal::WHITE, 0.8);
    }
}

PICTURE("bg_base", 640, 480) {
    // the town's defence headquarters: a hall with maps and a big window
    vgradient(cr, 0, 0, W, H, 0x2A3450, 0x1A2034);
    cairo_rectangle(cr, 40, 40, 560, 230);
    fillOutline(cr, 0x121A30, 3);
    cairo_save(cr);
    cairo_rectangle(cr, 46, 46, 548, 218);
    cairo_clip(cr);
    nightSky(cr, 640, 400, 61, 80);
    townRow(cr, 640, 264, 71, 0.7);
    snowfall(cr, 640, 270, 14, 80, 1.8);
    cairo_restore(cr);
    for (int k = 1; k < 4; ++k) {
        cairo_rectangle(cr, 40 + k * 140 - 3, 40, 6, 230);
        fillOnly(cr, 0x121A30);
    }
    // long desk and a pinned map
    cairo_rectangle(cr, 0, 360, W, 120);
    fillOnly(cr, 0x4A3628);
    cairo_rectangle(cr, 0, 356, W, 10);
    fillOnly(cr, 0x6A4E38);
    roundRect(cr, 230, 290, 180, 60, 4);
    fillOutline(cr, 0xE8DCC0, 1.5);
    rgb(cr, pal::RED);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 245, 335);
    cairo_curve_to(cr, 290, 300, 330, 340, 395, 305);
    cairo_stroke(cr);
    star(cr, 395, 305, 6, 2.5);
    fillOnly(cr, pal::RED);
    // wreath
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        ellipse(cr, 320 + std::cos(a) * 26, 20 + std::sin(a) * 10, 8, 5);
    }
    fillOutline(cr, pal::GREEN, 1);
    cairo_arc(cr, 320, 32, 5, 0, 2 * M_PI);
    fillOutline(cr, pal::RED, 1);
}

PICTURE("bg_hangar", 640, 480) {
    // the defence corps' old hangar and workshop, lit by its lamps: closed
    // doors, the tool wall, the strategy map with its strings and pins, a
    // polished cannon and the stove; no sky, so it serves morning and night
    vgradient(cr, 0, 0, W, 316, 0x3A4660, 0x262E44);
    for (int x = 0; x < W; x += 22) {
        cairo_rectangle(cr, x, 40, 3, 276);
        fillOnly(cr, pal::WHITE, 0.06);
        cairo_rectangle(cr, x + 3, 40, 2, 276);
        fillOnly(cr, 0x000000, 0.12);
    }
    // roof truss along the top, with a string of lights
    cairo_rectangle(cr, 0, 0, W, 44);
    fillOnly(cr, 0x1C2234);
    rgb(cr, 0x4A5468);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, 40);
    cairo_line_to(cr, W, 40);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    for (int x = 0; x < W; x += 80) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x + 40, 6);
        cairo_line_to(cr, x + 80, 40);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        double x = 20 + i * 40, y = 48 + (i % 2) * 5;
        uint32_t c = i % 4 == 0 ? pal::RED : i % 4 == 1 ? pal::GOLD : i % 4 == 2 ? pal::GREEN : 0x7FD0FF;
        radialGlow(cr, x, y, 9, c, 0.35);
        ellipse(cr, x, y, 3, 4);
        fillOnly(cr, c);
    }
    // the big sliding doors, closed, with the wreath and the alarm lamp
    cairo_rectangle(cr, 206, 92, 228, 224);
    fillOutline(cr, 0x5A6478, 3);
    for (int k = 0; k < 2; ++k) {
        double x = 212 + k * 110;
        cairo_rectangle(cr, x, 98, 106, 218);
        fillOutline(cr, 0x6A7488, 2);
        rgb(cr, 0x4A5468);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, x + 6, 104);
        cairo_line_to(cr, x + 100, 310);
        cairo_move_to(cr, x + 100, 104);
        cairo_line_to(cr, x + 6, 310);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        ellipse(cr, 320 + std::cos(a) * 20, 150 + std::sin(a) * 20, 8, 6);
    }
    fillOutline(cr, pal::GREEN, 1);
    cairo_arc(cr, 320, 170, 6, 0, 2 * M_PI);
    fillOutline(cr, pal::RED, 1);
    cairo_rectangle(cr, 308, 66, 24, 10);
    fillOutline(cr, 0x2E3444, 1);
    ellipse(cr, 320, 62, 11, 9);
    fillOutline(cr, 0xA8323C, 1.5);
    // hanging lamps and their warm pools of light
    for (double x : {110.0, 530.0}) {
        rgb(cr, 0x2E3444);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 78);
        cairo_stroke(cr);
        radialGlow(cr, x, 96, 120, pal::WARM, 0.28);
        cairo_move_to(cr, x - 22, 92);
        cairo_curve_to(cr, x - 18, 74, x + 18, 74, x + 22, 92);
        cairo_close_path(cr);
        fillOutline(cr, 0x2F5A44, 1.5);
        ellipse(cr, x, 93, 8, 4);
        fillOnly(cr, pal::WARM);
    }
    // the tool wall: tools hung in order of size
    roundRect(cr, 26, 122, 158, 132, 4);
    fillOutline(cr, 0x8A7456, 2);
    for (int y = 132; y < 250; y += 12)
        for (int x = 36; x < 180; x += 12) {
            cairo_arc(cr, x, y, 1.4, 0, 2 * M_PI);
            fillOnly(cr, 0x5A4A36);
        }
    for (int k = 0; k < 6; ++k) {
        double x = 42 + k * 24, len = 34 + k * 14;
        cairo_rectangle(cr, x - 2.5, 136, 5, len);
        fillOutline(cr, pal::STEEL, 1);
        ellipse(cr, x, 136 + len, 7, 5);
        fillOutline(cr, pal::STEEL, 1);
        ellipse(cr, x, 136 + len + 1, 3, 3);
        fillOnly(cr, 0x8A7456);
    }
    // the strategy map: the town, red strings and blue pins
    roundRect(cr, 456, 110, 158, 124, 3);
    fillOutline(cr, 0xE8DCC0, 2);
    rgb(cr, 0x9FB4C8);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 470, 214);
    cairo_curve_to(cr, 510, 180, 540, 200, 600, 128);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        Rng r(300 + i);
        cairo_rectangle(cr, r.uniform(468, 596), r.uniform(122, 220), 10, 8);
        fillOnly(cr, 0xB89A78);
    }
    const double pins[][2] = {{478, 128}, {522, 150}, {590, 140}, {500, 200}, {560, 214}, {604, 190}};
    rgb(cr, pal::RED);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, pins[i][0], pins[i][1]);
        cairo_line_to(cr, pins[(i + 2) % 6][0], pins[(i + 2) % 6][1]);
    }
    cairo_stroke(cr);
    for (const auto& p : pins) {
        cairo_arc(cr, p[0], p[1], 4, 0, 2 * M_PI);
        fillOutline(cr, 0x3B5BA8, 1);
    }
    // concrete floor with a painted line; the floor and what stands on it
    // sit high, so that the text window leaves them in sight
    cairo_save(cr);
    cairo_translate(cr, 0, -44);
    vgradient(cr, 0, 360, W, 164, 0x4E5462, 0x30343E);
    cairo_rectangle(cr, 0, 358, W, 5);
    fillOnly(cr, 0x1C2234);
    cairo_move_to(cr, 150, 524);
    cairo_line_to(cr, 250, 363);
    cairo_line_to(cr, 262, 363);
    cairo_line_to(cr, 170, 524);
    cairo_close_path(cr);
    fillOnly(cr, pal::GOLD, 0.5);
    radialGlow(cr, 110, 380, 110, pal::WARM, 0.12);
    // the polished cannon on its wheels
    cairo_save(cr);
    cairo_translate(cr, 96, 372);
    cairo_rotate(cr, -0.32);
    roundRect(cr, -70, -15, 150, 30, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -15, 0, 15);
    colorStop(g, 0, 0xC8D2E2);
    colorStop(g, 0.45, pal::STEEL);
    colorStop(g, 1, pal::STEEL_DARK);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, 0x2E3444);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 72, -18, 10, 36);
    fillOutline(cr, pal::STEEL_DARK, 1.5);
    ellipse(cr, -10, -6, 30, 3);
    fillOnly(cr, pal::WHITE, 0.5);
    cairo_restore(cr);
    for (double x : {64.0, 132.0}) {
        cairo_arc(cr, x, 410, 28, 0, 2 * M_PI);
        fillOutline(cr, pal::WOOD, 2);
        cairo_arc(cr, x, 410, 8, 0, 2 * M_PI);
        fillOutline(cr, pal::STEEL_DARK, 1.5);
        rgb(cr, 0x4A3020);
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 4;
            cairo_move_to(cr, x + std::cos(a) * 26, 410 + std::sin(a) * 26);
            cairo_line_to(cr, x - std::cos(a) * 26, 410 - std::sin(a) * 26);
        }
        cairo_stroke(cr);
    }
    // the stove with its pipe and the kettle
    cairo_move_to(cr, 566, 350);
    cairo_line_to(cr, 566, 290);
    cairo_line_to(cr, W, 290);
    cairo_line_to(cr, W, 304);
    cairo_line_to(cr, 580, 304);
    cairo_line_to(cr, 580, 350);
    cairo_close_path(cr);
    fillOutline(cr, 0x2E3444, 1.5);
    radialGlow(cr, 573, 392, 80, pal::WARM_DEEP, 0.35);
    roundRect(cr, 540, 340, 66, 96, 14);
    fillOutline(cr, 0x3A3A44, 2);
    roundRect(cr, 556, 378, 34, 26, 5);
    fillOutline(cr, pal::WARM_DEEP, 1.5);
    cairo_rectangle(cr, 548, 436, 8, 14);
    cairo_rectangle(cr, 590, 436, 8, 14);
    fillOnly(cr, 0x2A2A34);
    ellipse(cr, 573, 328, 20, 13);
    fillOutline(cr, pal::RED, 1.5);
    cairo_move_to(cr, 590, 326);
    cairo_line_to(cr, 604, 314);
    rgb(cr, pal::RED_DARK);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 606 + k * 4, 308 - k * 3);
        cairo_curve_to(cr, 600 + k * 4, 296 - k * 3, 614 + k * 4, 288 - k * 3, 606 + k * 4, 276 - k * 3);
    }
    rgb(cr, pal::WHITE, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

PICTURE("bg_shireishitsu_teki", 640, 480) {
    // the enemy's command room: red alert lights over screens of marching Santas
    vgradient(cr, 0, 0, W, H, 0x2A0A14, 0x120408);
    for (int k = 0; k < 3; ++k) {
        double x = 40 + k * 200;
        roundRect(cr, x, 70, 160, 120, 6);
        fillOutline(cr, 0x0A1A14, 3);
        cairo_save(cr);
        roundRect(cr, x + 6, 76, 148, 108, 4);
        cairo_clip(cr);
        vgradient(cr, x, 76, 160, 108, 0x0A3A24, 0x06241A);
        for (int y = 80; y < 184; y += 6) {
            cairo_rectangle(cr, x, y, 160, 1);
            fillOnly(cr, 0x40FF90, 0.1);
        }
        for (int s = 0; s < 3; ++s) santa(cr, x + 40 + s * 40, 170 - (s % 2) * 14, 44, SantaLook{}, true);
        cairo_restore(cr);
    }
    // console desk
    cairo_move_to(cr, 0, 330);
    cairo_line_to(cr, W, 330);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillOnly(cr, 0x2A2A34);
    for (int k = 0; k < 18; ++k) {
        cairo_arc(cr, 40 + k * 33, 360 + (k % 3) * 22, 6, 0, 2 * M_PI);
        fillOutline(cr, k % 4 == 0 ? pal::RED : k % 4 == 1 ? pal::WARM : k % 4 == 2 ? 0x40FF90 : 0x7FD0FF, 1);
    }
    // the big red alarm lamps
    for (int s : {-1, 1}) {
        radialGlow(cr, 320 + s * 260, 36, 90, 0xFF2030, 0.45);
        ellipse(cr, 320 + s * 260, 36, 20, 14);
        fillOutline(cr, 0xFF3040, 2);
    }
    text(cr, "WARNING", Face::RoundBold, 36, 320, 230, 0xFF4050, 1, 0x400008, 3);
    text(cr, "サンタ軍 進撃開始", Face::RoundBold, 24, 320, 276, pal::WARM, 1, 0x400008, 2);
}

namespace {
void panel(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 10);
    rgb(cr, pal::NAVY_DEEP, 0.78);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
void heading(cairo_t* cr, const char* s) {
    roundRect(cr, 150, 18, 340, 48, 10);
    fillOutline(cr, pal::RED, 2);
    text(cr, s, Face::RoundBold, 28, 320, 23, pal::WHITE, 1, pal::RED_DARK, 2);
}
} // namespace

PICTURE("bg_howtoplay", 640, 480) {
    nightSky(cr, W, H, 81, 80);
    snowHills(cr, W, H, 400, 9);
    heading(cr, "あそびかた");
    panel(cr, 30, 82, 580, 340);
    struct Step { const char* title; const char* body; };
    const Step steps[] = {
        {"1. 兵器をえらぶ", "右のパネルから兵器を選ぶと、値段と強さが表示されます。"},
        {"2. 配置する", "配置できるマス（パッド）をクリック。予算の範囲で何台でも。"},
        {"3. 配備完了", "「配備完了」を押すと作戦説明のあと、戦闘が始まります。"},
        {"4. 町を守る", "サンタを全滅させれば勝利。一人でも下まで来たら負け！"},
    };
    for (int i = 0; i < 4; ++i) {
        double y = 96 + i * 80;
        text(cr, steps[i].title, Face::RoundBold, 20, 50, y, pal::GOLD, 0);
        text(cr, steps[i].body, Face::Round, 16, 70, y + 30, pal::SNOW, 0);
    }
    santa(cr, 560, 410, 70, SantaLook{}, true);
    text(cr, "クリックで次へ", Face::RoundBold, 14, 610, 446, pal::NAVY, 2);
}

PICTURE("bg_hint1", 640, 480) {
    nightSky(cr, W, H, 91, 80);
    snowHills(cr, W, H, 400, 19);
    heading(cr, "ヒント");
    panel(cr, 30, 82, 580, 340);
    const char* lines[] = {
        "・サンタは道に沿って、上から下へ進んできます。",
        "・道の曲がり角に兵器を置くと、長く攻撃できます。",
        "・射程の長い兵器は後ろに、頑丈な兵器は前に。",
        "・お金が余ったら、支援兵器で仲間を強化しよう。",
        "・ホイールか上下キーで戦場を見わたせます。",
    };
    for (int i = 0; i < 5; ++i) text(cr, lines[i], Face::Round, 17, 56, 104 + i * 56, pal::SNOW, 0);
    pineTree(cr, 575, 440, 110, true);
    text(cr, "クリックで戦闘へ", Face::RoundBold, 14, 610, 446, pal::NAVY, 2);
}

PICTURE("bg_hill", 640, 480) {
    // the hill above the town: a wide starry sky, the lit town far below, a
    // lone decorated pine and a bench in the snow
    nightSky(cr, W, H, 57, 260);
    // a faint band of the winter sky's stars
    cairo_save(cr);
    cairo_translate(cr, 320, 150);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.18);
    radialGlow(cr, 0, 0, 380, 0xB8C8FF, 0.18);
    cairo_restore(cr);
    moon(cr, 530, 80, 26);
    // the town in the distance, small and warm
    townRow(cr, W, 318, 73, 0.55);
    cairo_rectangle(cr, 0, 316, W, 6);
    fillOnly(cr, pal::SNOW_SHADE);
    for (int i = 0; i < 40; ++i) {
        Rng r(900 + i);
        double x = r.uniform(0, W), y = r.uniform(300, 316);
        radialGlow(cr, x, y, 5, pal::WARM, 0.35);
    }
    // the hilltop in front
    cairo_move_to(cr, 0, 380);
    cairo_curve_to(cr, 160, 330, 420, 340, 640, 372);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 330, 0, 480);
    cairo_pattern_add_color_stop_rgb(p, 0, 0xF4 / 255.0, 0xF8 / 255.0, 0xFF / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0xB8 / 255.0, 0xC9 / 255.0, 0xE6 / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // footprints leading up to the bench
    for (int i = 0; i < 9; ++i) {
        double t = i / 8.0;
        double x = 300 + t * 150 + (i % 2 ? 6 : -6), y = 478 - t * 110;
        ellipse(cr, x, y, 5 - t * 2, 2.6 - t);
        fillOnly(cr, pal::ICE, 0.7);
    }
    pineTree(cr, 150, 362, 190, true, true);
    // the bench
    for (int k = 0; k < 2; ++k) {
        roundRect(cr, 440, 326 + k * 12, 130, 7, 2);
        fillOutline(cr, pal::WOOD, 1.2);
    }
    roundRect(cr, 440, 350, 130, 8, 2);
    fillOutline(cr, pal::WOOD, 1.2);
    for (double x : {452.0, 556.0}) {
        cairo_rectangle(cr, x, 356, 6, 22);
        fillOutline(cr, 0x4A3020, 1);
    }
    roundRect(cr, 438, 346, 134, 6, 3);
    fillOnly(cr, pal::SNOW);
    snowfall(cr, W, H, 58, 120, 2.2);
}
