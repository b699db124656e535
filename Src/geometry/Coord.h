// A point or vector of the plan, in metres.
#pragma once

#include <cmath>

struct Coord {
    double x = 0.0;
    double y = 0.0;

    Coord() = default;
    Coord(double x_, double y_) : x(x_), y(y_) {}

    Coord operator+(const Coord& o) const { return Coord(x + o.x, y + o.y); }
    Coord operator-(const Coord& o) const { return Coord(x - o.x, y - o.y); }
    // No guard against s == 0: callers divide by lengths they have checked.
    Coord operator*(double s) const { return Coord(x * s, y * s); }
    Coord operator/(double s) const { return Coord(x / s, y / s); }

    Coord& operator+=(const Coord& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Coord& operator-=(const Coord& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Subtracts s from both components (not a scaling).
    Coord& operator-=(double s) {
        x -= s;
        y -= s;
        return *this;
    }
    Coord& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }

    // Exact comparison; tolerant tests are IsNear and the predicates.
    bool operator==(const Coord& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Coord& o) const { return !(*this == o); }

    double GetLength() const { return std::sqrt(x * x + y * y); }

    // Makes the vector unit length; a zero vector stays (0, 0).
    Coord& Normalize() {
        const double len = std::sqrt(x * x + y * y);
        if (len > 0.0) {
            x /= len;
            y /= len;
        }
        return *this;
    }

    double Dot(const Coord& o) const { return x * o.x + y * o.y; }
    double Cross(const Coord& o) const { return x * o.y - y * o.x; }

    // Turned by +90 degrees: the left normal.
    Coord GetPerpendicular() const { return Coord(-y, x); }
};
