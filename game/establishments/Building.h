#pragma once

namespace vestrel {

// The four buildings raised with gold, wood and stone.
enum class Building { Forest, Mine, CocoaGarden, Marketplace };

}  // namespace vestrel
