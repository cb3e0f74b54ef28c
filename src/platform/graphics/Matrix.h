#pragma once
#include <cmath>

namespace platform {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double A, double B, double C, double D, double TX, double TY) : a(A), b(B), c(C), d(D), tx(TX), ty(TY) {}

    void identity() { *this = Matrix(); }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) {
        a *= sx;
        c *= sx;
        tx *= sx;
        b *= sy;
        d *= sy;
        ty *= sy;
    }
    // Rotation by an angle in radians, applied after the current transform.
    void rotate(double angle) {
        double cs = std::cos(angle), sn = std::sin(angle);
        Matrix m(a * cs - b * sn, a * sn + b * cs, c * cs - d * sn, c * sn + d * cs, tx * cs - ty * sn,
                 tx * sn + ty * cs);
        *this = m;
    }
    // The box used by gradient fills: a unit gradient square scaled to the box.
    void createGradientBox(double width, double height, double rotation = 0, double txv = 0, double tyv = 0) {
        a = width / 1638.4;
        d = height / 1638.4;
        if (rotation != 0) {
            double cs = std::cos(rotation), sn = std::sin(rotation);
            b = sn * d;
            c = -sn * a;
            a *= cs;
            d *= cs;
        } else {
            b = 0;
            c = 0;
        }
        tx = txv + width / 2;
        ty = tyv + height / 2;
    }
    void transformPoint(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
};

} // namespace platform
