/*
 * Recognises callers by the hash of their bearer token, looked up in the store for users and
 * compared with adminTokenHash for the admin.
 */
#include "server/core/ServerContext.h"

#include "server/security/Secrets.h"

namespace vestrel::server {

std::optional<std::string> ServerContext::Authenticate(const HttpRequest& request, TokenKind kind) const {
  // Spares malformed text the hashing and the store query.
  if (!Secrets::LooksLikeToken(request.bearer)) return std::nullopt;
  return store.FindToken(Secrets::HashToken(request.bearer), kind, clock.Now());
}

bool ServerContext::IsAdmin(const HttpRequest& request) const {
  return !adminTokenHash.empty() && !request.bearer.empty() &&
         Secrets::SameText(Secrets::HashToken(request.bearer), adminTokenHash);
}

}  // namespace vestrel::server
