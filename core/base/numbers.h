#pragma once

#include <cmath>

namespace juvor {

inline constexpr double kWaterDensity = 1000.0; ///< kg/m3
inline constexpr double kGravity = 9.81;        ///< m/s2

inline constexpr double Xkappa = 0.4; ///< von Karman's constant
inline constexpr double kCmu = 0.09;  ///< eddy viscosity = kCmu k^2 / epsilon

/// Bed shear stress over the turbulent energy beside the bed: the density times the root of kCmu, kg/m3.
inline constexpr double kShearPerEnergy = 300.0;

/// Keeps a divisor off zero.
inline constexpr double kTiny = 1e-20;

constexpr double square(double x)
{
    return x * x;
}

constexpr double cube(double x)
{
    return x * x * x;
}

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    /// Component 0, 1 or 2.
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(double s, Vector3 a) { return {s * a.x, s * a.y, s * a.z}; }
    friend constexpr Vector3 operator/(Vector3 a, double s) { return {a.x / s, a.y / s, a.z / s}; }
};

constexpr double dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 cross(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(Vector3 a)
{
    return std::sqrt(dot(a, a));
}

/// The distance seen from above.
inline double planDistance(Vector3 a, Vector3 b)
{
    return std::sqrt(square(a.x - b.x) + square(a.y - b.y));
}

} // namespace juvor
