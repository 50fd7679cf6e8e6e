/*
 * Appends quads and triangle fans to one shared vertex and index list. Each call offsets its
 * indices by the number of vertices already there, so shapes can be mixed in one mesh.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::AddQuad(const Rect& area, Vector2 uvMin, Vector2 uvMax) {
  const int base = static_cast<int>(vertices.size());
  // Picture v runs from the bottom; the renderer's from the top.
  vertices.push_back({{area.xMin(), area.yMin()}, {uvMin.x, 1.0f - uvMin.y}});
  vertices.push_back({{area.xMin(), area.yMax()}, {uvMin.x, 1.0f - uvMax.y}});
  vertices.push_back({{area.xMax(), area.yMax()}, {uvMax.x, 1.0f - uvMax.y}});
  vertices.push_back({{area.xMax(), area.yMin()}, {uvMax.x, 1.0f - uvMin.y}});
  // Two triangles sharing the diagonal from bottom left to top right.
  for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  ++quadCount;
}

void UIMesh::AddFan(const std::vector<Vertex>& points) {
  if (points.size() < 3) return;
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), points.begin(), points.end());
  // Five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace engine
