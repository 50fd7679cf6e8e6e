/*
 * Runs Chromium as a child process and controls one tab over the DevTools protocol. The
 * constructor waits for the debugging port, Open asks for a tab over HTTP and connects a WebSocket
 * to it, and Evaluate, WaitFor and Screenshot then all go through Call on that socket. They give
 * nothing useful until started() is true and Open has succeeded. Commands run one at a time and
 * block until their reply arrives.
 */
#include "game/accounts/HeadlessBrowser.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "game/accounts/ChildProcess.h"
#include "platform/crypto/Base64.h"
#include "platform/online/HttpTransport.h"

namespace vestrel::test {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// Defined here so that the header needs no Boost. ioc stands before ws because the stream is built
// on it and must be destroyed first.
struct HeadlessBrowser::Socket {
  boost::asio::io_context ioc;
  websocket::stream<tcp::socket> ws{ioc};
};

// Asks whether this process may execute the program, so a test can skip itself on a machine
// without the browser.
bool HeadlessBrowser::Available() { return access(PROGRAM, X_OK) == 0; }

// A browser that announces no port within 30 seconds causes no exception: _devtoolsPort stays
// empty, and the caller has to ask started().
HeadlessBrowser::HeadlessBrowser() {
  // The process id and a clock reading give each browser its own folder. Chromium started on a
  // profile already in use would hand over to the running instance instead of opening its own
  // port.
  _profile = std::filesystem::temp_directory_path() / ("vestrel-browser-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(_profile);
  std::vector<std::string> argv{PROGRAM,
                                "--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + _profile.string(),
                                "--remote-debugging-address=127.0.0.1",
                                "--remote-debugging-port=0",
                                "--window-size=540,800"};
  // Chromium refuses to start as root while its sandbox is on, which is the usual case in a
  // container.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("about:blank");
  _process = std::make_unique<ChildProcess>(argv);
  // The browser writes where its DevTools listen on standard error.
  const std::regex listening(R"(DevTools listening on ws://127\.0\.0\.1:(\d+)/)");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    std::smatch m;
    // The whole error text is searched again on each round, since the line may arrive in pieces.
    // The pattern requires the slash after the digits, so a port cut short, such as 41 of 41234,
    // is not taken.
    const std::string err = _process->errors();
    if (std::regex_search(err, m, listening)) {
      _devtoolsPort = m[1];
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Socket first, then the browser, then its folder, because a running browser still writes to its
// profile. The error_code overload keeps a failed removal from throwing out of the destructor.
HeadlessBrowser::~HeadlessBrowser() {
  _socket.reset();
  _process.reset();
  std::error_code ec;
  std::filesystem::remove_all(_profile, ec);
}

bool HeadlessBrowser::Open(const std::string& url) {
  if (!started()) return false;
  platform::HttpCallSpec callSpec;
  callSpec.method = "PUT";
  // DevTools opens a tab for the address given as the query, and current Chromium accepts this
  // request only as a PUT.
  callSpec.url = "http://127.0.0.1:" + _devtoolsPort + "/json/new?" + url;
  const auto answer = platform::HttpTransport::Perform(callSpec);
  const auto tab = nlohmann::json::parse(answer.body, nullptr, false);
  if (!answer.ok() || tab.is_discarded() || !tab.contains("webSocketDebuggerUrl")) return false;
  const std::string wsUrl = tab["webSocketDebuggerUrl"];
  const std::regex parts(R"(ws://([^:/]+):(\d+)(/.*))");
  std::smatch m;
  if (!std::regex_match(wsUrl, m, parts)) return false;
  // Replaces the connection of an earlier Open, so later calls go to the newest tab.
  _socket = std::make_unique<Socket>();
  beast::error_code ec;
  tcp::resolver resolver(_socket->ioc);
  const auto results = resolver.resolve(m[1].str(), m[2].str(), ec);
  if (ec) return false;
  boost::asio::connect(_socket->ws.next_layer(), results, ec);
  if (ec) return false;
  _socket->ws.handshake(m[1].str() + ":" + m[2].str(), m[3].str(), ec);
  if (ec) return false;
  // The initial blank page also reports "complete", so the address is checked too. Otherwise the
  // wait could end before the navigation has begun.
  return WaitFor("document.readyState === 'complete' && location.href !== 'about:blank'", 15.0);
}

// Sends one command and reads until the reply with the same id comes, passing over the events the
// browser sends in between. paramsJson must be valid JSON, since this parse throws. An error reply
// has no "result" and gives none.
std::optional<std::string> HeadlessBrowser::Call(const std::string& method, const std::string& paramsJson) {
  if (!_socket) return std::nullopt;
  const int id = _nextId++;
  nlohmann::json message{{"id", id}, {"method", method}, {"params", nlohmann::json::parse(paramsJson)}};
  beast::error_code ec;
  _socket->ws.text(true);
  _socket->ws.write(boost::asio::buffer(message.dump()), ec);
  if (ec) return std::nullopt;
  for (;;) {
    beast::flat_buffer buffer;
    _socket->ws.read(buffer, ec);
    if (ec) return std::nullopt;
    const auto answer = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
    if (answer.is_discarded() || !answer.contains("id") || answer["id"] != id) continue;  // an event
    if (!answer.contains("result")) return std::nullopt;
    return answer["result"].dump();
  }
}

// returnByValue asks for the value itself and not for a handle to an object in the page. The
// script 1+1 gives the text 2, a string keeps its JSON quotes, undefined becomes null, and a
// script that throws gives none.
std::optional<std::string> HeadlessBrowser::Evaluate(const std::string& script) {
  const auto result = Call("Runtime.evaluate", nlohmann::json{{"expression", script}, {"returnByValue", true}}.dump());
  if (!result) return std::nullopt;
  const auto j = nlohmann::json::parse(*result);
  if (j.contains("exceptionDetails") || !j.contains("result")) return std::nullopt;
  return j["result"].value("value", nlohmann::json()).dump();
}

// The double negation turns any value into true or false, so a found element counts as true. A
// failed evaluation counts as "not yet" and is tried again after 100 ms. With zero seconds the
// script is not run at all.
bool HeadlessBrowser::WaitFor(const std::string& script, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Evaluate("!!(" + script + ")") == "true") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool HeadlessBrowser::Screenshot(const std::filesystem::path& png) {
  const auto result = Call("Page.captureScreenshot", R"({"format":"png"})");
  if (!result) return false;
  const auto j = nlohmann::json::parse(*result);
  // DevTools delivers the picture as Base64 text inside the JSON reply, so it is decoded before it
  // is written as binary.
  const auto bytes = platform::Base64::Decode(j.value("data", ""));
  if (!bytes) return false;
  std::filesystem::create_directories(png.parent_path());
  std::ofstream out(png, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  return static_cast<bool>(out);
}

}  // namespace vestrel::test
