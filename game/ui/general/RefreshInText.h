#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/TimeSpan.h"

namespace engine {
class Text;
}

namespace vestrel {

// A refresh countdown ("refreshes in 1d 3:5:9"), replaced by an offline text while the game
// clock is offline.
class RefreshInText : public engine::Component {
public:
  static constexpr const char* REFRESHES_IN_KEY = "id_refreshes_in";

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RefreshInText>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Text* refreshText, engine::Text* offlineText);
  void SetText(TimeSpan timeSpan);
  void RemoveText();
  void SetOnlineOfflineUI();

  // The countdown: the localised lead-in, then in turquoise the days ("d ") when there are any
  // and hours:minutes:seconds without leading zeros. A span already past reads 0:0:0.
  static std::string Format(TimeSpan timeSpan);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Text> _refreshText;
  engine::Ref<engine::Text> _offlineText;
};

}  // namespace vestrel
