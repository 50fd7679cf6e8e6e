#pragma once

namespace vestrel {

// Where records send their save requests: the autosave, once the app made one.
class SaveRequester {
public:
  virtual ~SaveRequester() = default;
  virtual void RequestLocalSave() = 0;
  // The next save also goes to the cloud copy's full form (item changes).
  virtual void RequestFullSave() = 0;
};

}  // namespace vestrel
