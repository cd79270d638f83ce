/*
 * Scales unit-box vertices by the size, shifts them by the centre, then applies the object's
 * matrix.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"

namespace Platform {

Mat4 MeshRenderer::ModelMatrix() const {
    return glm::scale(glm::translate(GetTransform().LocalToWorldMatrix(), _center), _size);
}

}  // namespace Platform
