#pragma once

struct SDL_Window;

namespace engine {

// Whether OpenGL on a window's display can reach a GPU. An X server without the direct rendering
// extensions (a virtual framebuffer, a remote or VNC display) leaves GL to a software rasteriser
// or to indirect rendering over the wire: slower to start (the rasteriser's compiler is loaded and
// its threads made before the first frame) and no faster to draw than SDL's own software
// renderer, which draws the same picture.
enum class DirectRendering { Available, Unavailable, Unknown };

// Asked of the window's display server; Unknown where it cannot tell (not X11).
DirectRendering WindowDirectRendering(SDL_Window* window);

}  // namespace engine
