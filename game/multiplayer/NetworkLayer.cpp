/*
 * Keeps one end of a two-peer duel running. Starting installs callbacks on the transport; Poll
 * pumps it, each arriving frame goes through OnMessage into Handle, and that changes the shared
 * object map and raises the events. Templates and the player template have to be registered before
 * objects are created from them. A failure, a lost link or a departed peer ends the duel but
 * leaves the role set, so Shutdown has to run before the next start. Removed objects linger in a
 * dead list, so pointers stay valid until the next Poll.
 */
#include "game/multiplayer/NetworkLayer.h"

#include <chrono>
#include <utility>

#include <spdlog/spdlog.h>


namespace vestrel {

// A steady clock does not jump when the device's time is changed, which could otherwise look like
// a long silence. Only differences between two readings are used.
double NetworkLayer::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

NetworkLayer::NetworkLayer(std::function<double()> now) : _now(std::move(now)) {}

NetworkLayer::~NetworkLayer() {
  // Whoever listened may be gone already; the objects' own behaviours still hear their despawn.
  ObjectDespawned.Clear();
  TransportFailure.Clear();
  ClientDisconnected.Clear();
  Shutdown();
  // Shutdown has just moved the objects here. They were built with a reference to this layer, so
  // they are destroyed while its members still exist.
  _dead.clear();
}

// Registering a name again replaces its set-up for later objects only. An empty set-up still makes
// the name known; Create then skips the call.
void NetworkLayer::RegisterTemplate(const std::string& name, ObjectSetUp setUp) { _templates[name] = std::move(setUp); }

bool NetworkLayer::StartHost(std::shared_ptr<platform::IPeerTransport> transport) {
  if (!Start(Role::Host, std::move(transport))) return false;
  _localClientId = HOST_CLIENT_ID;
  if (!_playerTemplate.empty()) {
    // No frame goes out here, since no peer has said hello yet; the Hello case sends this object
    // along with the others. An unknown template is logged by Create and the start still succeeds.
    if (NetworkObject* own = Create(_nextObjectId++, _playerTemplate, HOST_CLIENT_ID, false)) {
      own->NotifySpawned();
      ObjectSpawned.Invoke(*own);
    }
  }
  return true;
}

bool NetworkLayer::StartClient(std::shared_ptr<platform::IPeerTransport> transport) {
  if (!Start(Role::Client, std::move(transport))) return false;
  // The id is assumed before the host confirms it; Handle refuses a welcome that names any other.
  _localClientId = JOINED_CLIENT_ID;
  return true;
}

// Both refusals come before any state changes, so a rejected start leaves a running duel
// untouched.
bool NetworkLayer::Start(Role role, std::shared_ptr<platform::IPeerTransport> transport) {
  if (_role != Role::None) {
    spdlog::error("NetworkLayer: started while already running; refused");
    return false;
  }
  if (!transport) {
    spdlog::error("NetworkLayer: started without a link; refused");
    return false;
  }
  _role = role;
  _transport = std::move(transport);
  _peerConnected = false;
  // The timers begin at the current reading because zero would look like silence: at a clock value
  // of 5000 the first check would see 5000 s without a frame.
  _lastHeard = _lastSent = _now ? _now() : 0.0;
  _askedAt.reset();
  _heardByRelay = false;
  // The client speaks first and the host waits for its hello. The same callback is installed for
  // both roles, hence the check.
  _transport->Connected = [this] {
    if (_role != Role::Client) return;
    NetworkMessage hello;
    hello.type = NetworkMessage::Type::Hello;
    hello.id = PROTOCOL_VERSION;
    SendFrame(hello);
  };
  _transport->MessageReceived = [this](std::vector<std::uint8_t> bytes) { OnMessage(bytes); };
  _transport->Disconnected = [this](std::string reason) { OnLinkLost(reason); };
  _transport->PeerLeft = [this](std::string reason) { OnPeerLeft(reason); };
  _transport->PeerStateHeard = [this](platform::IPeerTransport::PeerState state) { OnPeerState(state); };
  return true;
}

// The role is cleared and the link dropped before the despawn callbacks run, so a Spawn or
// SendFrame made from one of them is refused instead of reaching a closing link.
void NetworkLayer::Shutdown() {
  if (_role == Role::None) return;
  _role = Role::None;
  _peerConnected = false;
  CloseLink();
  _transport.reset();
  DespawnAll(false, HOST_CLIENT_ID);
}

// The callbacks go first, so that Close cannot come back as a lost link or a departed peer. The
// handle itself stays until Shutdown.
void NetworkLayer::CloseLink() {
  if (!_transport) return;
  _transport->Connected = nullptr;
  _transport->MessageReceived = nullptr;
  _transport->Disconnected = nullptr;
  _transport->PeerLeft = nullptr;
  _transport->PeerStateHeard = nullptr;
  _transport->Close();
}

void NetworkLayer::Poll() {
  // Objects despawned during the last poll are destroyed here, when nothing of theirs still runs.
  _dead.clear();
  // A callback may call Shutdown, which resets _transport; the local copy keeps this handle usable
  // until Poll is done with it.
  std::shared_ptr<platform::IPeerTransport> transport = _transport;
  if (!transport) return;
  transport->Poll();
  // The callbacks may have ended the duel or started another on a new link, and the timing below
  // would then be wrong. Without a clock neither the silence check nor the pings run.
  if (!_now || _transport != transport || !transport->IsConnected()) return;
  const double now = _now();
  // With the last frame at 100.0, a poll at 110.1 asks the relay (10.1 > 10), and one at 115.2
  // without an answer fails the link (5.1 > 5). Pings continue in between, and any frame from the
  // peer cancels the question.
  if (now - _lastHeard > SILENCE_TIMEOUT) {
    // A hung peer and a dead link of this device look alike from here; the relay tells them
    // apart. Its answer (any answer) shows that this device's own link works.
    if (!_askedAt) {
      const std::string silent = "the peer has been silent for " + std::to_string(static_cast<int>(SILENCE_TIMEOUT)) + " s";
      if (!transport->AskPeerState()) {
        Fail(silent);
        return;
      }
      spdlog::warn("NetworkLayer: {}: asking the relay whether it still hears it", silent);
      _askedAt = now;
    } else if (now - *_askedAt > PEER_STATE_WAIT) {
      Fail("the peer has been silent and the relay has not answered for " +
           std::to_string(static_cast<int>(PEER_STATE_WAIT)) + " s");
      return;
    }
  }
  // Any frame sent successfully moves _lastSent, so a busy link needs no pings. A ping that fails
  // leaves it alone and the next poll tries again.
  if (now - _lastSent >= PING_INTERVAL) {
    NetworkMessage ping;
    ping.type = NetworkMessage::Type::Ping;
    SendFrame(ping);
  }
}

// The abort has to leave before CloseLink, because SendFrame needs a connected link. Listeners are
// told last, when the objects are already despawned.
void NetworkLayer::Fail(const std::string& reason) {
  if (_role == Role::None) return;
  spdlog::error("NetworkLayer: the duel link ends: {}", reason);
  // The peer hears that the link broke, not that this device left it: both end as a lost link.
  NetworkMessage abort;
  abort.type = NetworkMessage::Type::Abort;
  // Decode reads the reason with this same limit, and a longer one would make the abort itself a
  // bad frame.
  abort.name = reason.substr(0, NetworkMessage::MAX_NAME_UNITS);
  SendFrame(abort);
  CloseLink();
  _peerConnected = false;
  DespawnAll(_role == Role::Host, JOINED_CLIENT_ID);
  TransportFailure.Invoke(reason);
}

bool NetworkLayer::SendFrame(const NetworkMessage& message) {
  if (!_transport || !_transport->IsConnected()) return false;
  const std::vector<std::uint8_t> bytes = message.Encode();
  if (!_transport->Send(bytes)) {
    spdlog::error("NetworkLayer: a {} frame of {} bytes could not be sent", NetworkMessage::TypeName(message.type),
                  bytes.size());
    return false;
  }
  if (_now) _lastSent = _now();
  return true;
}

// The handler gets this device's own client id as the caller. A failure is only logged here, while
// the same failure in a call from the peer ends the link.
void NetworkLayer::RunLocalRpc(NetworkObject& object, std::uint32_t rpcId, std::span<const std::uint8_t> arguments) {
  std::string error;
  if (!object.HandleRpc(rpcId, arguments, _localClientId, error)) {
    spdlog::error("NetworkLayer: a call made on this device failed: {}", error);
  }
}

void NetworkLayer::OnMessage(const std::vector<std::uint8_t>& bytes) {
  if (_role == Role::None) return;
  // Arrival alone proves that the peer and the link work, so the silence state is reset before the
  // frame is decoded.
  if (_now) _lastHeard = _now();
  _askedAt.reset();
  _heardByRelay = false;
  std::string error;
  const std::optional<NetworkMessage> message = NetworkMessage::Decode(bytes, &error);
  if (!message) {
    Fail("a malformed frame from the peer: " + error);
    return;
  }
  // Handle words its errors to complete this sentence, as in "the peer sent a spawn frame the host
  // never takes".
  if (!Handle(*message, error)) Fail("the peer sent " + error);
}

void NetworkLayer::OnLinkLost(const std::string& reason) {
  if (_role == Role::None) return;
  spdlog::warn("NetworkLayer: this device's duel link is lost: {}", reason);
  // Cleared before the despawn callbacks, so that an object spawned from one of them is not sent
  // to the peer.
  _peerConnected = false;
  DespawnAll(_role == Role::Host, JOINED_CLIENT_ID);
  TransportFailure.Invoke(reason);
}

void NetworkLayer::OnPeerLeft(const std::string& reason) {
  if (_role == Role::None) return;
  // Before the hello the duel had not begun between the two: nothing to win, the link just failed.
  if (!_peerConnected) {
    OnLinkLost(reason);
    return;
  }
  spdlog::warn("NetworkLayer: the other device left the duel: {}", reason);
  _peerConnected = false;
  // Closing our side too lets the relay end the allocation, also for a peer that hangs.
  CloseLink();
  const ClientId other = _role == Role::Host ? JOINED_CLIENT_ID : HOST_CLIENT_ID;
  DespawnAll(_role == Role::Host, JOINED_CLIENT_ID);
  ClientDisconnected.Invoke(other);
}

void NetworkLayer::OnPeerState(platform::IPeerTransport::PeerState state) {
  using PeerState = platform::IPeerTransport::PeerState;
  if (_role == Role::None || !_askedAt) return;  // an answer nobody waits for any more
  // Poll asks only while this is empty, so clearing it lets a later silence raise a new question.
  _askedAt.reset();
  switch (state) {
    case PeerState::Heard:
      // The relay hears the peer, so its frames are on their way: one more silence period. A
      // second such answer with still nothing arriving means this device's link loses them.
      if (std::exchange(_heardByRelay, true)) {
        Fail("the relay hears the peer but nothing of it arrives here");
        return;
      }
      // An answer at 110.5 restarts the count there: the next question comes after 120.5, and a
      // second Heard then ends the link.
      if (_now) _lastHeard = _now();
      spdlog::info("NetworkLayer: the relay still hears the peer; waiting for it");
      return;
    case PeerState::Silent:
      OnPeerLeft("the relay has not heard the peer for a while either (hung, or its network is gone)");
      return;
    case PeerState::Gone:
      OnPeerLeft("the peer is no longer on the relay");
      return;
  }
}

// True means the frame was dealt with, even if it was ignored; false with error set makes
// OnMessage fail the link.
bool NetworkLayer::Handle(const NetworkMessage& message, std::string& error) {
  using Type = NetworkMessage::Type;
  const bool host = _role == Role::Host;
  const auto unexpected = [&] {
    error = std::string("a ") + NetworkMessage::TypeName(message.type) + " frame the " + (host ? "host" : "client") +
            " never takes";
    return false;
  };
  switch (message.type) {
    case Type::Ping: {
      NetworkMessage pong;
      pong.type = Type::Pong;
      SendFrame(pong);
      return true;
    }
    // OnMessage has already noted the arrival, which is all a pong is for.
    case Type::Pong: return true;
    case Type::Abort:
      // Not a frame to refuse: the other device found the duel broken and ends it for both.
      CloseLink();
      OnLinkLost("the other device ended the link: " + message.name);
      return true;
    case Type::Hello: {
      // A second hello would create a second player object for the same peer.
      if (!host || _peerConnected) return unexpected();
      if (message.id != PROTOCOL_VERSION) {
        error = "protocol version " + std::to_string(message.id) + ", this device speaks " + std::to_string(PROTOCOL_VERSION);
        return false;
      }
      _peerConnected = true;
      NetworkMessage welcome;
      welcome.type = Type::Welcome;
      welcome.id = PROTOCOL_VERSION;
      welcome.clientId = static_cast<std::uint32_t>(JOINED_CLIENT_ID);
      // The welcome has to precede the spawns, because the client refuses a spawn until it has
      // been welcomed.
      SendFrame(welcome);
      NetworkObject* joined = _playerTemplate.empty() ? nullptr
                                                      : Create(_nextObjectId++, _playerTemplate, JOINED_CLIENT_ID, false);
      // The joiner's object is already in the map, so this pass sends it too, after any object
      // with a lower id. Spawn callbacks wait until the frames are out: a value or call that
      // reached the client before the spawn would find no object and be ignored.
      for (const auto& [id, object] : _objects) SendFrame(SpawnMessage(*object));
      if (joined != nullptr) {
        joined->NotifySpawned();
        ObjectSpawned.Invoke(*joined);
      }
      // A spawn callback may have ended the link in the meantime.
      if (_peerConnected) ClientConnected.Invoke(JOINED_CLIENT_ID);
      return true;
    }
    case Type::Welcome:
      if (host || _peerConnected) return unexpected();
      if (message.id != PROTOCOL_VERSION || message.clientId != JOINED_CLIENT_ID) {
        error = "a welcome for protocol " + std::to_string(message.id) + " and client " + std::to_string(message.clientId);
        return false;
      }
      _peerConnected = true;
      // Both peers announce id 1: the host for the joiner, the client for itself.
      ClientConnected.Invoke(_localClientId);
      return true;
    case Type::Spawn: {
      if (host || !_peerConnected) return unexpected();
      // Create would overwrite the map entry and destroy the old object without its despawn
      // callbacks.
      if (_objects.count(message.objectId) != 0) {
        error = "a second spawn of object " + std::to_string(message.objectId);
        return false;
      }
      // With the name checked here, Create cannot return null below. Both peers therefore need the
      // same templates registered.
      if (_templates.count(message.name) == 0) {
        error = "a spawn of the unknown template \"" + message.name + "\"";
        return false;
      }
      if (message.clientId != HOST_CLIENT_ID && message.clientId != JOINED_CLIENT_ID) {
        error = "a spawn owned by client " + std::to_string(message.clientId);
        return false;
      }
      NetworkObject* object = Create(message.objectId, message.name, message.clientId, message.destroyWithScene);
      for (const NetworkMessage::ValueBytes& value : message.values) {
        if (!object->ApplyValue(value.valueId, value.bytes, false, error)) {
          Remove(message.objectId, false);
          return false;
        }
      }
      // The values are already applied, so spawn callbacks see the host's state rather than the
      // set-up's defaults.
      object->NotifySpawned();
      ObjectSpawned.Invoke(*object);
      return true;
    }
    case Type::Despawn:
      if (host) return unexpected();
      Remove(message.objectId, false);
      return true;
    case Type::Value: {
      if (host) return unexpected();
      NetworkObject* object = Find(message.objectId);
      if (object == nullptr) {
        spdlog::warn("NetworkLayer: a value for object {}, which is gone; ignored", message.objectId);
        return true;
      }
      return object->ApplyValue(message.id, message.payload, true, error);
    }
    case Type::Rpc: {
      if (!_peerConnected) return unexpected();
      NetworkObject* object = Find(message.objectId);
      if (object == nullptr) {
        // A call can cross the object's despawn on the way.
        spdlog::warn("NetworkLayer: call {} for object {}, which is gone; ignored", message.id, message.objectId);
        return true;
      }
      // The frame carries no caller id; with two peers, the receiver's role settles who called.
      return object->HandleRpc(message.id, message.payload, host ? JOINED_CLIENT_ID : HOST_CLIENT_ID, error);
    }
    case Type::LoadScene:
      if (host || !_peerConnected) return unexpected();
      SceneLoadRequested.Invoke(message.name);
      return true;
  }
  return unexpected();
}

// Only builds and stores the object; frames, spawn callbacks and events are left to the caller.
// The id must be free. The object is in the map before its set-up runs, so Find already returns it
// there.
NetworkObject* NetworkLayer::Create(std::uint32_t id, const std::string& templateName, ClientId owner,
                                    bool destroyWithScene) {
  const auto setUp = _templates.find(templateName);
  if (setUp == _templates.end()) {
    spdlog::error("NetworkLayer: no template \"{}\"; nothing spawned", templateName);
    return nullptr;
  }
  auto object = std::make_unique<NetworkObject>(*this, id, templateName, owner, destroyWithScene);
  NetworkObject* created = object.get();
  _objects[id] = std::move(object);
  if (setUp->second) setUp->second(*created);
  return created;
}

// Values are read when the frame is built, so a peer that joins late gets the ones held at that
// moment.
NetworkMessage NetworkLayer::SpawnMessage(const NetworkObject& object) const {
  NetworkMessage spawn;
  spawn.type = NetworkMessage::Type::Spawn;
  spawn.objectId = object.networkObjectId();
  spawn.name = object.templateName();
  spawn.clientId = static_cast<std::uint32_t>(object.ownerClientId());
  spawn.destroyWithScene = object.destroyWithScene();
  spawn.values = object.AllValues();
  return spawn;
}

NetworkObject* NetworkLayer::Spawn(const std::string& templateName, bool destroyWithScene) {
  if (_role != Role::Host) {
    spdlog::error("NetworkLayer: only the host spawns; \"{}\" refused", templateName);
    return nullptr;
  }
  NetworkObject* object = Create(_nextObjectId++, templateName, HOST_CLIENT_ID, destroyWithScene);
  if (object == nullptr) return nullptr;
  // Without a peer nothing is sent; the object reaches a later joiner through the Hello case.
  if (_peerConnected) SendFrame(SpawnMessage(*object));
  object->NotifySpawned();
  ObjectSpawned.Invoke(*object);
  return object;
}

void NetworkLayer::Despawn(std::uint32_t objectId) {
  if (_role != Role::Host) {
    spdlog::error("NetworkLayer: only the host despawns; object {} stays", objectId);
    return;
  }
  Remove(objectId, true);
}

// An unknown id is ignored. The entry leaves the map before any callback runs, so Find no longer
// returns the object and a nested removal of the same id does nothing.
void NetworkLayer::Remove(std::uint32_t objectId, bool tellPeer) {
  const auto found = _objects.find(objectId);
  if (found == _objects.end()) return;
  std::unique_ptr<NetworkObject> object = std::move(found->second);
  _objects.erase(found);
  if (tellPeer && _peerConnected) {
    NetworkMessage despawn;
    despawn.type = NetworkMessage::Type::Despawn;
    despawn.objectId = objectId;
    SendFrame(despawn);
  }
  object->NotifyDespawned();
  ObjectDespawned.Invoke(*object);
  _dead.push_back(std::move(object));
}

// Ids are gathered first because Remove erases from the map and its callbacks may change it
// further. With object 1 owned by the host and 2 by the joiner, a host that loses its peer drops
// only 2, while the client, with the filter off, drops both. The peer is not told.
void NetworkLayer::DespawnAll(bool onlyOwnedBy, ClientId owner) {
  std::vector<std::uint32_t> ids;
  for (const auto& [id, object] : _objects) {
    if (!onlyOwnedBy || object->ownerClientId() == owner) ids.push_back(id);
  }
  for (const std::uint32_t id : ids) Remove(id, false);
}

NetworkObject* NetworkLayer::Find(std::uint32_t objectId) const {
  const auto found = _objects.find(objectId);
  return found == _objects.end() ? nullptr : found->second.get();
}

// The owner alone is not enough, since the host also owns the objects it spawns. If several match,
// the lowest id wins.
NetworkObject* NetworkLayer::PlayerObject(ClientId owner) const {
  for (const auto& [id, object] : _objects) {
    if (object->templateName() == _playerTemplate && object->ownerClientId() == owner) return object.get();
  }
  return nullptr;
}

// A snapshot in id order: the caller may despawn while walking it, as the pointers last until the
// next Poll.
std::vector<NetworkObject*> NetworkLayer::Objects() const {
  std::vector<NetworkObject*> objects;
  for (const auto& [id, object] : _objects) objects.push_back(object.get());
  return objects;
}

bool NetworkLayer::LoadScene(const std::string& name) {
  if (_role != Role::Host) {
    spdlog::error("NetworkLayer: only the host loads a scene for both; \"{}\" refused", name);
    return false;
  }
  std::vector<std::uint32_t> bound;
  for (const auto& [id, object] : _objects) {
    if (object->destroyWithScene()) bound.push_back(id);
  }
  // Despawns go out before the load frame, so the peer drops the old scene's objects first. The
  // local event comes last, so whatever its listeners spawn follows the load on the wire.
  for (const std::uint32_t id : bound) Remove(id, true);
  NetworkMessage load;
  load.type = NetworkMessage::Type::LoadScene;
  load.name = name;
  if (_peerConnected) SendFrame(load);
  SceneLoadRequested.Invoke(name);
  return true;
}

}  // namespace vestrel
