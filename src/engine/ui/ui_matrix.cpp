/*
 * Composes and inverts the 2D affine maps that carry points between an element's space and its
 * parent's.
 */
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

UiMatrix UiMatrix::operator*(const UiMatrix& o) const {
    UiMatrix r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

bool UiMatrix::Invert(UiMatrix& out) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-9f) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverse terms stored just above, so they must be set first; out must be a different
    // matrix.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

}  // namespace engine
