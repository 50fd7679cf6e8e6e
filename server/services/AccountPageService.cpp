/*
 * Serves the browser half of a player-account sign-in and the endpoint where the game collects the
 * result. The state nonce ties the two together: Page puts it in the form, Submit checks the
 * credentials and files a pending sign-in under its hash, and Token takes that entry and trades it
 * for an access token. The game and the browser share nothing else, so Submit and Token must hash
 * the state the same way. The HTML comes from the helpers in the unnamed namespace, which build
 * each page as one string.
 */
#include "server/services/AccountPageService.h"

#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/security/Secrets.h"

namespace vestrel::server {

namespace {

// Goes character by character over the input, so the '&' of an entity it has just written is not
// escaped again: a<b becomes a&lt;b. Both quote characters are covered because Form puts the
// results inside attribute values.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Added to the page unescaped, so it carries its own style tags. The class names must match those
// written in Form, Page and Submit.
constexpr std::string_view STYLE = R"(<style>
body{font-family:sans-serif;background:#1d2733;color:#f2e8d5;margin:0;display:flex;justify-content:center}
main{background:#2c3a4a;margin-top:8vh;padding:28px 32px;border-radius:14px;width:320px;box-shadow:0 6px 24px #0008}
h1{font-size:22px;margin:0 0 4px}p{color:#c9bda6;font-size:14px}
label{display:block;font-size:13px;margin-top:14px}
input[type=text],input[type=password]{width:100%;box-sizing:border-box;padding:9px;margin-top:4px;border-radius:6px;border:1px solid #566;background:#f7f1e6;font-size:15px}
button{margin-top:18px;width:100%;padding:10px;border:0;border-radius:7px;font-size:15px;font-weight:bold;cursor:pointer}
.primary{background:#e0a63a;color:#1d2733}.secondary{background:#44566a;color:#f2e8d5;margin-top:8px}
.error{background:#7a2f2f;color:#fff;padding:8px;border-radius:6px;font-size:14px}
.done{font-size:16px;color:#bfe3a6}
</style>)";

// Escapes the title but inserts inner as it is, since inner is markup. Callers must run EscapeHtml
// over request text before it gets here.
std::string Frame(std::string_view title, std::string_view inner) {
  std::string html = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                     "content=\"width=device-width,initial-scale=1\"><title>";
  html += EscapeHtml(title);
  html += "</title>";
  html += STYLE;
  html += "</head><body><main>";
  html += inner;
  html += "</main></body></html>";
  return html;
}

// The state travels in a hidden field so that the POST brings it back to Submit. After a failed
// try the account name is filled in again, while the password field is left blank. The length
// limits here only help the browser user; Submit checks them again.
std::string Form(std::string_view state, std::string_view username, std::string_view error) {
  std::string inner = "<h1>Vestrel</h1><p>Sign in with your Vestrel player account to keep your game on every device.</p>";
  if (!error.empty()) inner += "<div class=\"error\" id=\"error\">" + EscapeHtml(error) + "</div>";
  inner += "<form method=\"post\" action=\"" + std::string(protocol::ACCOUNT_SIGN_IN_PAGE) + "\">";
  inner += "<input type=\"hidden\" name=\"state\" value=\"" + EscapeHtml(state) + "\">";
  inner += "<label for=\"username\">Account name</label><input type=\"text\" id=\"username\" name=\"username\" "
           "autocomplete=\"username\" required minlength=\"3\" maxlength=\"32\" value=\"" +
           EscapeHtml(username) + "\">";
  inner += "<label for=\"password\">Password</label><input type=\"password\" id=\"password\" name=\"password\" "
           "autocomplete=\"current-password\" required minlength=\"8\" maxlength=\"128\">";
  // Both buttons share the name "action", and the browser sends the value of the one pressed. This
  // one comes first, which makes it the button that the Enter key triggers.
  inner += "<button class=\"primary\" type=\"submit\" id=\"signin\" name=\"action\" value=\"signin\">Sign in</button>";
  inner += "<button class=\"secondary\" type=\"submit\" id=\"create\" name=\"action\" value=\"create\">Create a new account</button>";
  inner += "</form>";
  return Frame("Sign in to Vestrel", inner);
}

}  // namespace

// Compares against ASCII ranges, so the result does not depend on the locale, and any byte of a
// non-ASCII letter is refused.
bool AccountPageService::IsValidUsername(std::string_view name) {
  if (name.size() < 3 || name.size() > 32) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Only the length counts, measured in bytes. The upper bound also limits the text handed to
// argon2id.
bool AccountPageService::IsValidPassword(std::string_view password) {
  return password.size() >= 8 && password.size() <= 128;
}

// The handlers capture this, so the service must live as long as the router can call them. Only
// the POST goes to the Hashing lane, because it is the one that runs argon2id.
void AccountPageService::Register(Router& router) {
  router.Add("GET", std::string(protocol::ACCOUNT_SIGN_IN_PAGE), [this](const HttpRequest& r) { return Page(r); }, 0);
  router.Add("POST", std::string(protocol::ACCOUNT_SIGN_IN_PAGE), [this](const HttpRequest& r) { return Submit(r); },
             protocol::MAX_REQUEST_BODY_BYTES, Router::Lane::Hashing);
  router.Add("GET", std::string(protocol::ACCOUNT_TOKEN), [this](const HttpRequest& r) { return Token(r); }, 0);
}

// Stores nothing: opening or reloading the page has no effect until the form is sent.
HttpResponse AccountPageService::Page(const HttpRequest& req) {
  const auto it = req.query.find("state");
  if (it == req.query.end() || !Secrets::LooksLikeToken(it->second))
    return Replies::Html(Frame("Vestrel", "<h1>Vestrel</h1><div class=\"error\">This sign-in link is not valid. Start the "
                                          "sign-in again from the game.</div>"),
                         400);
  return Replies::Html(Form(it->second, "", ""));
}

HttpResponse AccountPageService::Submit(const HttpRequest& req) {
  const auto form = ParseQuery(req.body);
  // A field that was not sent reads as empty. An empty state, name or password then fails the
  // checks below, and an empty action means sign in.
  auto field = [&](const char* name) {
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
  };
  const std::string state = field("state");
  const std::string username = field("username");
  const std::string password = field("password");
  const bool create = field("action") == "create";
  // Must come before the other checks, because their error pages put the state back into a new
  // form.
  if (!Secrets::LooksLikeToken(state))
    return Replies::Html(Frame("Vestrel", "<h1>Vestrel</h1><div class=\"error\">This sign-in link is not valid.</div>"), 400);
  // A name that breaks the rules is not filled in again; a valid one is kept when only the
  // password was wrong in form.
  if (!IsValidUsername(username) || !IsValidPassword(password))
    return Replies::Html(Form(state, IsValidUsername(username) ? username : "",
                              "An account name has 3 to 32 letters, digits, '.', '_' or '-'; a password 8 to 128 characters."),
                         400);
  auto& store = _context.store;
  std::string accountId;
  if (create) {
    const std::string hash = Secrets::HashPassword(password);
    // An empty hash means that hashing failed, so stop before an account is stored that no
    // password could open.
    if (hash.empty()) return Replies::Html(Form(state, username, "The server is busy. Try again."), 500);
    accountId = Secrets::NewId(12);
    // The name is not looked up first; the store's own answer tells whether it was free.
    if (!store.CreateAccount({accountId, username, hash}))
      return Replies::Html(Form(state, username, "This account name is taken."), 409);
    spdlog::info("new player account {}", accountId);
  } else {
    const auto account = store.FindAccountByName(username);
    // The account must be tested first, as there is no hash to read without one. Both failures get
    // the same message.
    if (!account || !Secrets::VerifyPassword(account->passwordHash, password))
      return Replies::Html(Form(state, username, "The account name or the password is wrong."), 401);
    accountId = account->accountId;
  }
  // Reached only after a successful sign-in or creation. With 600 pending seconds, a sign-in at
  // 1000 can be collected until about 1600.
  store.PutPendingSignIn(Secrets::HashToken(state), accountId, _context.clock.Now() + PENDING_SECONDS);
  return Replies::Html(Frame("Signed in to Vestrel", "<h1>Vestrel</h1><p class=\"done\" id=\"done\">You are signed in as " +
                                                         EscapeHtml(username) +
                                                         ".</p><p>You can close this page and return to the game.</p>"));
}

// Polled by the game with the state as its only proof; no bearer token is asked for.
HttpResponse AccountPageService::Token(const HttpRequest& req) {
  const auto it = req.query.find("state");
  if (it == req.query.end() || !Secrets::LooksLikeToken(it->second)) return Replies::BadRequest("want ?state=<64 hex digits>");
  const auto now = _context.clock.Now();
  const auto account = _context.store.TakePendingSignIn(Secrets::HashToken(it->second), now);
  // Not yet (or never): the game asks again.
  if (!account) return Replies::NoContent();
  const std::string token = Secrets::NewToken();
  // The lifetime starts at collection, not at sign-in: collected at 1300, the token is stored with
  // the expiry 1900. AuthService looks it up by this kind in Account and Link.
  _context.store.PutToken(Secrets::HashToken(token), TokenKind::AccountAccess, *account, now + ACCOUNT_TOKEN_SECONDS);
  return Replies::Json(protocol::ToJson(protocol::AccountTokenResponse{token}));
}

}  // namespace vestrel::server
