#!/usr/bin/env bash
# The window draws the same login frame whichever way OpenGL is reached: through EGL (preferred),
# and through GLX when EGL cannot make the window (its library missing).
#   window_gl_paths.sh GAME
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
run() {
  local name=$1
  shift
  env "$@" xvfb-run -a -s "-screen 0 1280x1280x24" "$game" --time-server http://127.0.0.1:9/ --frames 40 \
    --data-dir "$dir/data-$name" --screenshot "$dir/$name.png" >"$dir/$name.log" 2>&1
}
failed=0
fail() { echo "$1"; cat "$2"; failed=1; }
run egl X=1 || fail "the window run through EGL failed" "$dir/egl.log"
run glx SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 || fail "the window run without EGL failed" "$dir/glx.log"
grep -q "trying GLX" "$dir/egl.log" && fail "the EGL run fell back to GLX" "$dir/egl.log"
grep -q "trying GLX" "$dir/glx.log" || fail "without EGL the window did not try GLX" "$dir/glx.log"
for name in egl glx; do
  grep -q "renderer 'opengl'" "$dir/$name.log" || fail "the $name run does not draw with OpenGL" "$dir/$name.log"
done
if ((failed == 0)) && ! cmp -s "$dir/egl.png" "$dir/glx.png"; then
  echo "the login frame differs between EGL and GLX"
  failed=1
fi
if ((failed)); then echo "0 passed, 1 failed"; exit 1; fi
echo "1 passed, 0 failed"
