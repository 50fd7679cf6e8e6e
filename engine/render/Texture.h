#pragma once

#include <string>

namespace engine {

// A picture the renderer can draw. Backends derive from it to hold their own handle; the UI only
// needs the size and a name for logs and display lists. Shared: released when the last user lets go.
class Texture {
public:
  Texture(std::string name, int width, int height);
  virtual ~Texture();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return _name; }
  int width() const { return _width; }
  int height() const { return _height; }

private:
  std::string _name;
  int _width;
  int _height;
};

}  // namespace engine
