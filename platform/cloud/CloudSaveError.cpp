/*
 * Turns an error kind into fixed words for messages; Other and any value outside the enum share
 * the general text.
 */
#include "platform/cloud/CloudSaveError.h"

namespace vestrel::platform {

std::string_view CloudSaveErrorKindName(CloudSaveErrorKind kind) {
  switch (kind) {
    case CloudSaveErrorKind::Validation:
      return "validation error";
    case CloudSaveErrorKind::RateLimit:
      return "rate limit error";
    case CloudSaveErrorKind::Other:
      break;
  }
  return "cloud save error";
}

}  // namespace vestrel::platform
