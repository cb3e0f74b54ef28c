/*
 * Records vector drawing as a flat list of commands, with line styles and fills kept in side
 * tables that commands point at by index, and replays the list onto a cairo context when rendered.
 * The shape helpers emit only move, line, quadratic curve and close commands, so render handles
 * one small set of kinds. During render, path commands gather into one fill path and into stroke
 * groups per line style. Each beginFill, endFill and the end of the list flushes them, filling
 * first and then stroking over the fill. The style tables only grow until clear(), because
 * commands hold positions in them.
 */
#include "platform/graphics/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace platform {

void Graphics::push(Kind k, double a, double b, double c, double d, int index) {
    Cmd cmd{k};
    cmd.v[0] = a; cmd.v[1] = b; cmd.v[2] = c; cmd.v[3] = d;
    cmd.index = index;
    _cmds.push_back(cmd);
}

void Graphics::clear() {
    _cmds.clear();
    _lines.clear();
    _fills.clear();
    _penX = _penY = 0;
}

// Each call appends a new style, even an identical one, and the command refers to it by position.
// The scale mode is accepted but not stored, and the colour is masked to 24 bits.
void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, LineScaleMode,
                         CapsStyle caps, JointStyle joints, double miterLimit) {
    Line l;
    l.thickness = thickness;
    l.color = color & 0xFFFFFF;
    l.alpha = alpha;
    l.pixelHinting = pixelHinting;
    l.caps = caps;
    l.joints = joints;
    l.miterLimit = miterLimit;
    _lines.push_back(l);
    push(Kind::LINE_STYLE, 0, 0, 0, 0, int(_lines.size()) - 1);
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Fill f;
    f.color = color & 0xFFFFFF;
    f.alpha = alpha;
    _fills.push_back(f);
    push(Kind::BEGIN_FILL, 0, 0, 0, 0, int(_fills.size()) - 1);
}

// The gradient type and focal point ratio are not stored; without a matrix the Fill keeps the
// identity matrix.
void Graphics::beginGradientFill(GradientType, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<int> ratios, std::optional<Matrix> matrix, SpreadMethod spread,
                                 InterpolationMethod interpolation, double) {
    Fill f;
    f.gradient = true;
    f.colors = std::move(colors);
    f.alphas = std::move(alphas);
    f.ratios = std::move(ratios);
    if (matrix) f.matrix = *matrix;
    f.spread = spread;
    f.interpolation = interpolation;
    _fills.push_back(std::move(f));
    push(Kind::BEGIN_FILL, 0, 0, 0, 0, int(_fills.size()) - 1);
}

void Graphics::endFill() { push(Kind::END_FILL); }

void Graphics::moveTo(double x, double y) {
    push(Kind::MOVE, x, y);
    _penX = x; _penY = y;
}

void Graphics::lineTo(double x, double y) {
    push(Kind::LINE, x, y);
    _penX = x; _penY = y;
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    push(Kind::CURVE, cx, cy, x, y);
    _penX = x; _penY = y;
}

// The close after returning to the start lets the stroke join at the first corner instead of
// ending there with caps.
void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
    push(Kind::CLOSE);
}

// A NaN ellipse height copies the width. Radii are half the ellipse sizes capped at half the box:
// w=100, h=40, ew=60 gives rx=30 and ry=20. A zero or NaN radius falls back to a plain rectangle.
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    double rx = std::min(std::abs(ew) * 0.5, std::abs(w) * 0.5);
    double ry = std::min(std::abs(eh) * 0.5, std::abs(h) * 0.5);
    if (!(rx > 0) || !(ry > 0)) {
        drawRect(x, y, w, h);
        return;
    }
    // Quarter ellipses from quadratic curves through the 45-degree points.
    const double k = 0.7071067811865476;  // cos 45
    const double t = 0.4142135623730951;  // tan 22.5
    // Draws one quarter ellipse around (cx, cy); sx and sy give the quadrant's direction, and
    // startHorizontal means the pen starts on a horizontal edge. The first curve ends at the
    // 45-degree point and the second at the tangent point on the other edge. Each control point
    // lies where its end tangents meet, tan 22.5 of the radius along one axis and the full radius
    // along the other.
    auto corner = [&](double cx, double cy, double sx, double sy, bool startHorizontal) {
        // Arc around (cx, cy) from one tangent point to the other in two curves.
        double ax = cx + (startHorizontal ? 0 : sx * rx), ay = cy + (startHorizontal ? sy * ry : 0);
        double bx = cx + sx * rx * k, by = cy + sy * ry * k;
        double ex = cx + (startHorizontal ? sx * rx : 0), ey = cy + (startHorizontal ? 0 : sy * ry);
        (void)ax; (void)ay;
        if (startHorizontal) {
            curveTo(cx + sx * rx * t, cy + sy * ry, bx, by);
            curveTo(cx + sx * rx, cy + sy * ry * t, ex, ey);
        } else {
            curveTo(cx + sx * rx, cy + sy * ry * t, bx, by);
            curveTo(cx + sx * rx * t, cy + sy * ry, ex, ey);
        }
    };
    moveTo(x + rx, y);
    lineTo(x + w - rx, y);
    corner(x + w - rx, y + ry, 1, -1, true);
    lineTo(x + w, y + h - ry);
    corner(x + w - rx, y + h - ry, 1, 1, false);
    lineTo(x + rx, y + h);
    corner(x + rx, y + h - ry, -1, 1, true);
    lineTo(x, y + ry);
    corner(x + rx, y + ry, -1, -1, false);
    push(Kind::CLOSE);
}

// Each 45-degree arc is one quadratic whose control point sits at the mid-angle, pushed out by
// 1/cos 22.5° ≈ 1.082 onto the crossing of the arc's end tangents. The path starts at the
// rightmost point, and the eighth curve ends back there.
void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w * 0.5, ry = h * 0.5, cx = x + rx, cy = y + ry;
    // Eight quadratic curves, 45 degrees each.
    const int n = 8;
    const double step = 2 * std::numbers::pi / n;
    const double cr = 1 / std::cos(step / 2);
    moveTo(cx + rx, cy);
    for (int i = 1; i <= n; ++i) {
        double a1 = step * i, am = a1 - step / 2;
        curveTo(cx + rx * cr * std::cos(am), cy + ry * cr * std::sin(am), cx + rx * std::cos(a1),
                cy + ry * std::sin(a1));
    }
    push(Kind::CLOSE);
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, r * 2, r * 2); }

namespace {

// The sRGB transfer curve and its inverse on 0..1 channels, used only for LINEAR_RGB gradient
// stops.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// Returns a new pattern that the caller must destroy.
cairo_pattern_t* makePattern(const Graphics::Fill& f) {
    if (!f.gradient) {
        return cairo_pattern_create_rgba(((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                                         (f.color & 0xFF) / 255.0, std::clamp(f.alpha, 0.0, 1.0));
    }
    // The gradient axis is the span -819.2..819.2 on x mapped through the matrix. With
    // createGradientBox(W, H, 0, tx0, ty0), a = W/1638.4 and tx = tx0 + W/2, so the ends land at x
    // = tx0 and x = tx0 + W.
    const Matrix& m = f.matrix;
    double x0, y0, x1, y1;
    m.transformPoint(-819.2, 0, x0, y0);
    m.transformPoint(819.2, 0, x1, y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    // Stops pair the three arrays by position, and entries past the shortest are ignored. Ratio r
    // becomes offset r/255.
    size_t n = std::min(f.colors.size(), std::min(f.alphas.size(), f.ratios.size()));
    auto stop = [&](double offset, double r, double g, double b, double a) {
        cairo_pattern_add_color_stop_rgba(p, std::clamp(offset, 0.0, 1.0), r, g, b, std::clamp(a, 0.0, 1.0));
    };
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = f.colors[i];
        double r = ((c >> 16) & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
        double off = f.ratios[i] / 255.0;
        // Between each stop and the previous one, 15 extra stops at sixteenths interpolate colour
        // in linear light, and alpha directly. From black to white the middle stop is
        // fromLinear(0.5) ≈ 0.735 rather than 0.5.
        if (f.interpolation == InterpolationMethod::LINEAR_RGB && i > 0) {
            // Cairo blends in plain RGB; approximate linear-light blending with extra stops.
            uint32_t pc = f.colors[i - 1];
            double pr = ((pc >> 16) & 0xFF) / 255.0, pg = ((pc >> 8) & 0xFF) / 255.0, pb = (pc & 0xFF) / 255.0;
            double po = f.ratios[i - 1] / 255.0, pa = f.alphas[i - 1];
            for (int k = 1; k < 16; ++k) {
                double t = k / 16.0;
                stop(po + (off - po) * t, fromLinear(toLinear(pr) + (toLinear(r) - toLinear(pr)) * t),
                     fromLinear(toLinear(pg) + (toLinear(g) - toLinear(pg)) * t),
                     fromLinear(toLinear(pb) + (toLinear(b) - toLinear(pb)) * t), pa + (f.alphas[i] - pa) * t);
            }
        }
        stop(off, r, g, b, f.alphas[i]);
    }
    switch (f.spread) {
    case SpreadMethod::PAD: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
    case SpreadMethod::REFLECT: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
    case SpreadMethod::REPEAT: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    }
    return p;
}

} // namespace

void Graphics::render(cairo_t* cr) const {
    struct Op { Kind kind; double v[4]; };
    struct Stroke { int line; std::vector<Op> ops; };
    std::vector<Op> fillOps;
    std::vector<Stroke> strokes;
    int fill = -1, line = -1;
    double px = 0, py = 0;

    // Segments are dropped while no line style is set or its thickness is NaN. A new group starts
    // when the style differs from the last group's. A group starting with a line or curve first
    // gets a move to the current pen, so a lineStyle set mid-path strokes from where the pen
    // stood.
    auto strokeOp = [&](const Op& op) {
        if (line < 0 || std::isnan(_lines[line].thickness)) return;
        if (strokes.empty() || strokes.back().line != line) strokes.push_back(Stroke{line, {}});
        auto& ops = strokes.back().ops;
        if (ops.empty() && op.kind != Kind::MOVE) ops.push_back(Op{Kind::MOVE, {px, py, 0, 0}});
        ops.push_back(op);
    };
    auto replay = [&](const std::vector<Op>& ops) {
        cairo_new_path(cr);
        for (const Op& op : ops) {
            switch (op.kind) {
            case Kind::MOVE: cairo_move_to(cr, op.v[0], op.v[1]); break;
            case Kind::LINE: cairo_line_to(cr, op.v[0], op.v[1]); break;
            case Kind::CURVE: {
                double x0, y0;
                // cairo curves are cubic. The quadratic control q becomes c1 = p0 + 2/3 (q - p0)
                // and c2 = p2 + 2/3 (q - p2), which traces the same curve. With no current point,
                // the curve starts at its control point.
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, op.v[0], op.v[1]);
                cairo_get_current_point(cr, &x0, &y0);
                double c1x = x0 + 2.0 / 3.0 * (op.v[0] - x0), c1y = y0 + 2.0 / 3.0 * (op.v[1] - y0);
                double c2x = op.v[2] + 2.0 / 3.0 * (op.v[0] - op.v[2]), c2y = op.v[3] + 2.0 / 3.0 * (op.v[1] - op.v[3]);
                cairo_curve_to(cr, c1x, c1y, c2x, c2y, op.v[2], op.v[3]);
                break;
            }
            case Kind::CLOSE: cairo_close_path(cr); break;
            default: break;
            }
        }
    };
    // Even-odd filling makes overlapping subpaths, such as a rectangle inside another, leave a
    // hole. Path commands gathered while no fill was open are only stroked, never filled.
    auto flush = [&]() {
        if (fill >= 0 && !fillOps.empty()) {
            replay(fillOps);
            cairo_pattern_t* p = makePattern(_fills[fill]);
            cairo_set_source(cr, p);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        for (const Stroke& s : strokes) {
            const Line& l = _lines[s.line];
            replay(s.ops);
            // Thickness 0 or less draws a one-unit hairline.
            cairo_set_line_width(cr, l.thickness <= 0 ? 1.0 : l.thickness);
            cairo_set_line_cap(cr, l.caps == CapsStyle::NONE ? CAIRO_LINE_CAP_BUTT
                                   : l.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                 : CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, l.joints == JointStyle::MITER ? CAIRO_LINE_JOIN_MITER
                                    : l.joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                    : CAIRO_LINE_JOIN_ROUND);
            cairo_set_miter_limit(cr, l.miterLimit);
            cairo_set_source_rgba(cr, ((l.color >> 16) & 0xFF) / 255.0, ((l.color >> 8) & 0xFF) / 255.0,
                                  (l.color & 0xFF) / 255.0, std::clamp(l.alpha, 0.0, 1.0));
            cairo_stroke(cr);
        }
        fillOps.clear();
        strokes.clear();
        cairo_new_path(cr);
    };

    // save and restore leave the caller's source, line settings and fill rule as they were.
    cairo_save(cr);
    for (const Cmd& c : _cmds) {
        Op op{c.kind, {c.v[0], c.v[1], c.v[2], c.v[3]}};
        switch (c.kind) {
        case Kind::CLEAR: break;
        case Kind::LINE_STYLE: line = c.index; break;
        // Flushing first keeps earlier commands out of the new fill's path; a line style change
        // flushes nothing.
        case Kind::BEGIN_FILL: flush(); fill = c.index; break;
        case Kind::END_FILL: flush(); fill = -1; break;
        case Kind::MOVE:
            fillOps.push_back(op);
            strokeOp(op);
            px = c.v[0]; py = c.v[1];
            break;
        case Kind::LINE:
            fillOps.push_back(op);
            strokeOp(op);
            px = c.v[0]; py = c.v[1];
            break;
        case Kind::CURVE:
            fillOps.push_back(op);
            strokeOp(op);
            px = c.v[2]; py = c.v[3];
            break;
        case Kind::CLOSE:
            fillOps.push_back(op);
            strokeOp(op);
            break;
        }
    }
    // Paints a fill left open without endFill and any pending strokes.
    flush();
    cairo_restore(cr);
}

} // namespace platform
