#pragma once

// The mathematical functions of the language, as the engine of gVariant computes them. All of them
// raise ERR_DOMAIN for an argument that they do not take and ERR_OVERFLOW for a result out of
// range.

#include <cstdint>

namespace zem {

double Sine(double x);
double Cosine(double x);
double Tangent(double x);
double ArcSine(double x);
double ArcCosine(double x);
double ArcTangent(double x);

/// SINQ and COSQ: from a table, in steps of a sixteenth of a degree.
double QuickSine(double degrees);
double QuickCosine(double degrees);

double RadiansToDegrees(double x);
double DegreesToRadians(double x);

double Exponential(double x);
double Logarithm(double x);
double Logarithm10(double x);
double Logarithm2(double x);
double Power(double base, double exponent);
double PowerOfLong(double base, int32_t exponent);

double HyperbolicSine(double x);
double HyperbolicCosine(double x);
double HyperbolicTangent(double x);
double AreaSine(double x);
double AreaCosine(double x);
double AreaTangent(double x);

double Factorial(int16_t n);
double Permutations(int16_t n, int16_t k);
double Combinations(int16_t n, int16_t k);

/// ROUND(x, n). Negative places lie before the point.
double RoundToPlaces(double x, int16_t places);

}  // namespace zem
