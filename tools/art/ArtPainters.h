// How a painter source under tools/art/ hands its pictures to ArtGen: it registers, once, the
// folder it owns under the asset root and a function listing its pictures.
//
//   namespace {
//   std::vector<art::Picture> HomePictures(const std::filesystem::path& root) { ... }
//   const art::RegisterPainter registered{"Pictures/Home", &HomePictures};
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/ArtKit.h"

namespace art {

struct Picture {
  std::string reference;  // "Pictures/Home/HomeMap", without extension
  std::function<Canvas()> paint;
};

struct Painter {
  std::string ownedFolder;  // a PNG there that no picture of the list names is left over
  std::vector<Picture> (*list)(const std::filesystem::path& root);
};

inline std::vector<Painter>& Painters() {
  static std::vector<Painter> painters;
  return painters;
}

struct RegisterPainter {
  RegisterPainter(std::string ownedFolder, std::vector<Picture> (*list)(const std::filesystem::path&)) {
    Painters().push_back({std::move(ownedFolder), list});
  }
};

}  // namespace art
