#pragma once
#include "platform/graphics/Matrix.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

enum class CapsStyle { ROUND, NONE, SQUARE };
enum class JointStyle { ROUND, BEVEL, MITER };
enum class LineScaleMode { NORMAL, NONE, VERTICAL, HORIZONTAL };
enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };
enum class InterpolationMethod { RGB, LINEAR_RGB };

// Vector drawing recorded as commands and rasterised on demand. Fills are
// filled with the even-odd rule when they end (endFill, the next beginFill,
// or rendering), then the lines drawn while they were open are stroked over
// them. A line style whose thickness is NaN draws no lines; a thickness of 0
// is a one-pixel hairline.
class Graphics {
public:
    void clear();
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL,
                   CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND, double miterLimit = 3);
    void beginFill(uint32_t color, double alpha = 1);
    // Colours 0xRRGGBB with alphas 0..1 at ratios 0..255; the matrix maps the
    // gradient's -819.2 .. 819.2 span onto the shape (see Matrix::createGradientBox).
    void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<int> ratios, std::optional<Matrix> matrix = std::nullopt,
                           SpreadMethod spread = SpreadMethod::PAD,
                           InterpolationMethod interpolation = InterpolationMethod::RGB, double focalPointRatio = 0);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    bool empty() const { return _cmds.empty(); }
    // Paints everything recorded onto cr in the drawing's own coordinates.
    void render(cairo_t* cr) const;

    struct Line {
        double thickness = std::numeric_limits<double>::quiet_NaN();
        uint32_t color = 0;
        double alpha = 1;
        bool pixelHinting = false;
        CapsStyle caps = CapsStyle::ROUND;
        JointStyle joints = JointStyle::ROUND;
        double miterLimit = 3;
    };
    struct Fill {
        bool gradient = false;
        uint32_t color = 0;
        double alpha = 1;
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<int> ratios;
        Matrix matrix;
        SpreadMethod spread = SpreadMethod::PAD;
        InterpolationMethod interpolation = InterpolationMethod::RGB;
    };

private:
    enum class Kind { CLEAR, LINE_STYLE, BEGIN_FILL, END_FILL, MOVE, LINE, CURVE, CLOSE };
    struct Cmd {
        Kind kind;
        double v[4] = {0, 0, 0, 0};
        int index = -1;  // into _lines or _fills
    };
    void push(Kind k, double a = 0, double b = 0, double c = 0, double d = 0, int index = -1);

    std::vector<Cmd> _cmds;
    std::vector<Line> _lines;
    std::vector<Fill> _fills;
    double _penX = 0, _penY = 0;
};

} // namespace platform
