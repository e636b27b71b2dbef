/*
 * Builds rotations and inverts transforms by dividing through by the determinant.
 */
#include "engine/math/matrix.h"

#include "engine/math/scalar.h"

namespace morvane {

Matrix Matrix::turning(double degrees) {
    double cosine = std::cos(toRadians(degrees));
    double sine = std::sin(toRadians(degrees));
    if (std::fmod(degrees, 90) == 0) {
        cosine = std::round(cosine);
        sine = std::round(sine);
    }
    return {cosine, sine, -sine, cosine, 0, 0};
}

Matrix Matrix::inverted() const {
    // Nothing here tests det, so isInvertible() must hold first; scaling(2, 4) gives det 8.
    const double det = a * d - b * c;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace morvane
