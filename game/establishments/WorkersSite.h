#pragma once

namespace vestrel {

// The two buildings that produce with hired workers.
enum class WorkersSite { Forest, Mine };

}  // namespace vestrel
