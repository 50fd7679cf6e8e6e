#pragma once

#include <string>
#include <string_view>

namespace vestrel {

// A shown text of the maze screens by its key; the key itself when the table lacks it.
std::string MictlanText(std::string_view key);

}  // namespace vestrel
