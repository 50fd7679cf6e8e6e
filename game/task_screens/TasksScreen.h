#pragma once

namespace engine {
class GameObject;
}

namespace vestrel {

class TasksDisplay;

// Builds the tasks screen under parent (a full-screen canvas area): tab bar, a scrolling list of
// rows for the longest list, the countdown. Hidden until shown.
TasksDisplay* BuildTasksScreen(engine::GameObject* parent);

}  // namespace vestrel
