#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/multiplayer/NetworkMessage.h"
#include "game/multiplayer/NetworkObject.h"
#include "platform/online/IPeerTransport.h"

namespace vestrel {

// The two-peer layer of a duel over one peer link: the lobby's creator hosts (client id 0), the
// joiner is the client (id 1). The host spawns networked objects on both peers (one player object
// per connected peer, owned by it, and objects of its own that outlive a scene or not), writes their
// replicated values and loads scenes on both; remote calls go to the host or to the other peer,
// reliable and in order. Everything happens on the main thread inside Poll().
//
// A frame that does not decode or that the sender may not send (a client writing a value, a call
// to an object the client does not own, an unknown call) is logged and ends the link as a failure;
// the peer sees the link go.
class NetworkLayer {
public:
  using ClientId = NetworkObject::ClientId;
  static constexpr ClientId HOST_CLIENT_ID = 0;
  static constexpr ClientId JOINED_CLIENT_ID = 1;
  // 2: who starts is tossed with committed coins (the container's coin calls). 3: a link ended as
  // broken says so first (abort), so that the other device never takes it for the peer leaving.
  static constexpr std::uint32_t PROTOCOL_VERSION = 3;
  // Silence after which the relay is asked about the peer, and how often a quiet peer is pinged.
  static constexpr double SILENCE_TIMEOUT = 10.0;
  static constexpr double PING_INTERVAL = 2.0;
  // How long the relay may take to answer about a silent peer before this device counts its own
  // link as failed.
  static constexpr double PEER_STATE_WAIT = 5.0;

  // Called on both peers when an object of the template is created, before its values are filled
  // in: it adds the object's behaviour, values and calls.
  using ObjectSetUp = std::function<void(NetworkObject&)>;

  // now: seconds of real time, for the silence check; none turns the check off.
  explicit NetworkLayer(std::function<double()> now = SteadySeconds);
  ~NetworkLayer();
  NetworkLayer(const NetworkLayer&) = delete;
  NetworkLayer& operator=(const NetworkLayer&) = delete;

  static double SteadySeconds();

  void RegisterTemplate(const std::string& name, ObjectSetUp setUp);
  // The template of the object each connected peer gets; none spawns no player objects.
  void SetPlayerObjectTemplate(std::string name) { _playerTemplate = std::move(name); }

  // False (logged) while already running.
  bool StartHost(std::shared_ptr<platform::IPeerTransport> transport);
  bool StartClient(std::shared_ptr<platform::IPeerTransport> transport);
  // Closes the link and despawns every object (their despawn callbacks run); safe to repeat.
  void Shutdown();
  void Poll();
  // Ends the link as a failure with the reason (logged): a peer that broke the duel's rules.
  void Fail(const std::string& reason);

  bool isListening() const { return _role != Role::None; }
  bool isServer() const { return _role == Role::Host; }
  bool isClient() const { return _role == Role::Client; }
  ClientId localClientId() const { return _localClientId; }
  // The other peer is there (host: the client said hello; client: the host welcomed it).
  bool peerConnected() const { return _peerConnected; }

  // Host only: spawns an object owned by the host on both peers. destroyWithScene: a scene load
  // despawns it. None when not hosting or the template is unknown.
  NetworkObject* Spawn(const std::string& templateName, bool destroyWithScene = false);
  // Host only.
  void Despawn(std::uint32_t objectId);
  NetworkObject* Find(std::uint32_t objectId) const;
  // The player object a peer owns; none when there is none.
  NetworkObject* PlayerObject(ClientId owner) const;
  std::vector<NetworkObject*> Objects() const;
  // Host only: both peers load the scene (SceneLoadRequested on each).
  bool LoadScene(const std::string& name);

  // This device's link failed (lost, silent with the relay silent too, or a bad frame); the client
  // has despawned everything.
  engine::Event<const std::string&> TransportFailure;
  engine::Event<ClientId> ClientConnected;
  // The other device left while this one's link was fine: it closed its link, its connection to
  // the relay ended, or the relay no longer hears it. The host hears the client's id (1), the
  // client the host's (0); the other device's objects are gone.
  engine::Event<ClientId> ClientDisconnected;
  engine::Event<NetworkObject&> ObjectSpawned;
  engine::Event<NetworkObject&> ObjectDespawned;
  engine::Event<const std::string&> SceneLoadRequested;

  // NetworkObject's side.
  bool SendFrame(const NetworkMessage& message);
  void RunLocalRpc(NetworkObject& object, std::uint32_t rpcId, std::span<const std::uint8_t> arguments);

private:
  enum class Role { None, Host, Client };

  bool Start(Role role, std::shared_ptr<platform::IPeerTransport> transport);
  void OnMessage(const std::vector<std::uint8_t>& bytes);
  void OnLinkLost(const std::string& reason);
  void OnPeerLeft(const std::string& reason);
  void OnPeerState(platform::IPeerTransport::PeerState state);
  // Stops listening to the link and closes it.
  void CloseLink();
  bool Handle(const NetworkMessage& message, std::string& error);
  NetworkObject* Create(std::uint32_t id, const std::string& templateName, ClientId owner, bool destroyWithScene);
  NetworkMessage SpawnMessage(const NetworkObject& object) const;
  void Remove(std::uint32_t objectId, bool tellPeer);
  void DespawnAll(bool onlyOwnedBy, ClientId owner);

  std::function<double()> _now;
  std::map<std::string, ObjectSetUp> _templates;
  std::string _playerTemplate;
  std::shared_ptr<platform::IPeerTransport> _transport;
  Role _role = Role::None;
  ClientId _localClientId = HOST_CLIENT_ID;
  bool _peerConnected = false;
  std::map<std::uint32_t, std::unique_ptr<NetworkObject>> _objects;
  // Despawned objects, destroyed at the next poll (a call may despawn its own object).
  std::vector<std::unique_ptr<NetworkObject>> _dead;
  std::uint32_t _nextObjectId = 1;
  double _lastHeard = 0.0;
  double _lastSent = 0.0;
  // When the relay was asked about the silent peer; none while no answer is awaited.
  std::optional<double> _askedAt;
  // The relay said it hears the peer, and nothing of the peer came since.
  bool _heardByRelay = false;
};

}  // namespace vestrel
