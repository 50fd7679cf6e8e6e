/*
 * Stores and returns small JSON texts for the signed-in player. Every handler first turns the
 * bearer token into a player id, and every store call uses that id, so a path can select a key but
 * not an owner. Get, Put and Delete share KeyOf and the same key check; List needs neither.
 */
#include "server/services/CloudService.h"

#include <nlohmann/json.hpp>

#include "protocol/CloudKey.h"
#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"

namespace vestrel::server {

namespace {

// The view points into req.path and must not outlive the request. A path shorter than the prefix
// would make substr throw, so call this only from the routes under that prefix. A path that ends
// at the prefix gives an empty key, which the key check refuses.
std::string_view KeyOf(const HttpRequest& req) {
  return std::string_view(req.path).substr(protocol::CLOUD_PREFIX.size());
}

}  // namespace

void CloudService::Register(Router& router) {
  const std::string below = std::string(protocol::CLOUD_PREFIX) + "*";
  router.Add("GET", below, [this](const HttpRequest& r) { return Get(r); }, 0);
  router.Add("PUT", below, [this](const HttpRequest& r) { return Put(r); }, protocol::MAX_CLOUD_VALUE_BYTES);
  router.Add("DELETE", below, [this](const HttpRequest& r) { return Delete(r); }, 0);
  router.Add("GET", std::string(protocol::CLOUD_LIST), [this](const HttpRequest& r) { return List(r); }, 0);
}

HttpResponse CloudService::Get(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const auto key = KeyOf(req);
  if (!protocol::IsValidCloudKey(key)) return Replies::BadRequest("a cloud key is 1 to 255 of A-Z a-z 0-9 _ -");
  auto value = _context.store.GetCloudValue(*player, std::string(key));
  if (!value) return Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no value under this key");
  // The stored text goes out as it is, without being parsed or formatted again.
  HttpResponse r;
  r.body = std::move(*value);
  return r;
}

// The checks run from cheap to costly: key, size, JSON syntax, then the store.
HttpResponse CloudService::Put(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const auto key = KeyOf(req);
  if (!protocol::IsValidCloudKey(key)) return Replies::BadRequest("a cloud key is 1 to 255 of A-Z a-z 0-9 _ -");
  if (req.body.size() > protocol::MAX_CLOUD_VALUE_BYTES)
    return Replies::Error(413, protocol::ErrorCode::TOO_LARGE, "the value is too large");
  // accept only checks the syntax; it neither builds a document nor throws on bad input.
  if (!nlohmann::json::accept(req.body)) return Replies::BadRequest("a cloud value is a JSON text");
  auto& store = _context.store;
  const std::string k(key);
  // The limit applies to new keys only. With a limit of 10, a player with 9 keys can add a tenth;
  // after that a new key gets 409, while replacing any of the ten still works.
  if (!store.GetCloudValue(*player, k) && store.CloudKeys(*player).size() >= protocol::MAX_CLOUD_KEYS_PER_PLAYER)
    return Replies::Error(409, protocol::ErrorCode::TOO_MANY_KEYS, "this player has as many keys as allowed");
  // Answered only once the value is on disk.
  store.PutCloudValue(*player, k, req.body, _context.clock.Now());
  return Replies::NoContent();
}

HttpResponse CloudService::Delete(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const auto key = KeyOf(req);
  if (!protocol::IsValidCloudKey(key)) return Replies::BadRequest("a cloud key is 1 to 255 of A-Z a-z 0-9 _ -");
  // The reply is the same whether or not the key had a value, so a delete can be repeated.
  _context.store.DeleteCloudValue(*player, std::string(key));
  return Replies::NoContent();
}

HttpResponse CloudService::List(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  return Replies::Json(protocol::ToJson(protocol::CloudKeysResponse{_context.store.CloudKeys(*player)}));
}

}  // namespace vestrel::server
