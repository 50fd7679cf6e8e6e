#pragma once

namespace engine {

enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace engine
