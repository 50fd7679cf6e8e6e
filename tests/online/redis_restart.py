#!/usr/bin/env python3
"""Redis restarted under a running vestrel-server: while it is down, lobby and ticket calls answer
500 with a clear error (nothing acknowledged) and the durable routes go on; what Redis held
(lobbies, tickets, reservations) is gone after the restart, and the lobby calls of clients still
holding them answer 404 (the lobby's "not found", which the game's client takes as the lobby
gone); new lobbies, tickets and the members' events work again without restarting the server.
usage: redis_restart.py SERVER (starts its own Redis on a free loopback port)"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from instances import Server, WebSocket, call, fail, free_port, guest, work_folder  # noqa: E402


class Redis:
    def __init__(self, work):
        self.port = free_port()
        self.work = work
        self.start()

    def start(self):
        self.process = subprocess.Popen(["redis-server", "--bind", "127.0.0.1", "--port", str(self.port), "--dir", self.work,
                                         "--save", "", "--appendonly", "no"], stdout=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["redis-cli", "-p", str(self.port), "ping"], capture_output=True, text=True).stdout.strip() == "PONG":
                return
            time.sleep(0.05)
        fail("redis-server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def options(name):
    return {"name": name, "maxPlayers": 2, "isPrivate": True}


def ticket(player, points=1000):
    return {"queueName": "RANKED", "attributes": {}, "players": [{"id": player, "customData": {"RankedPoints": points}}]}


def main():
    work = work_folder()
    redis = Redis(work)
    server = Server(sys.argv[1], work, "server", "--db", ":memory:", "--redis", f"redis://127.0.0.1:{redis.port}")
    try:
        run(server, redis)
    except SystemExit:
        server.stop()
        sys.stderr.write("--- the server's log\n" + open(server.log_path).read()[-3000:])
        redis.stop()
        raise
    server.stop()
    redis.stop()
    shutil.rmtree(work, ignore_errors=True)


def run(server, redis):
    host, host_token = guest(server)
    visitor, visitor_token = guest(server)
    queued, queued_token = guest(server)

    status, lobby = call(server, "POST", "/v1/lobbies/create", host_token, options("Before"))
    ok = status == 200
    status, _ = call(server, "POST", "/v1/lobbies/joinByCode", visitor_token, {"lobbyCode": lobby["lobbyCode"]})
    ok = ok and status == 200
    status, made = call(server, "POST", "/v1/matchmaker/tickets", queued_token, ticket(queued))
    ok = ok and status == 200
    if not ok:
        fail("the calls before the fault")
    member = WebSocket(server, "/v1/lobby-events", visitor_token)
    member.send({"op": "subscribe", "lobbyId": lobby["id"]})
    if (member.receive() or {}).get("event") != "subscribed":
        fail("the member's subscription before the fault")
    print("before: a lobby with two players (one listening to its events) and a waiting ticket")

    redis.stop()
    # The instance can no longer hear the lobby's changes: its member is told and let go, which
    # the game's client takes as the lobby lost.
    told = member.receive()
    if not told or told.get("event") != "error" or told.get("reason") != 16603 or member.receive() is not None:
        fail(f"the listening member heard {told} when Redis went")
    during = {}
    for name, (method, path, token, body) in {
        "create a lobby": ("POST", "/v1/lobbies/create", host_token, options("During")),
        "read the lobby": ("GET", f"/v1/lobbies/{lobby['id']}", host_token, None),
        "heartbeat": ("POST", f"/v1/lobbies/{lobby['id']}/heartbeat", host_token, None),
        "ask about the ticket": ("GET", f"/v1/matchmaker/tickets/{made['ticketId']}", queued_token, None),
        "new ticket": ("POST", "/v1/matchmaker/tickets", queued_token, ticket(queued)),
    }.items():
        status, body = call(server, method, path, token, body)
        during[name] = status
        if status != 500 or body.get("error") != "INTERNAL":
            fail(f"while Redis is down, {name}: {status} {body}")
    status, _ = call(server, "POST", "/v1/auth/guest", None, {})
    if status != 200:
        fail(f"a guest sign-in (the durable store) while Redis is down: {status}")
    print("during: the member heard error 16603 and its events socket closed; "
          + ", ".join(f"{k} {v}" for k, v in during.items()) + "; guest sign-in 200")

    redis.start()
    time.sleep(1.0)  # the events connection subscribes again within a fraction of that
    after = {}
    status, body = call(server, "GET", f"/v1/lobbies/{lobby['id']}", host_token)
    after["the old lobby"] = status
    if status != 404 or body.get("reason") != 16001:
        fail(f"the lobby from before the restart: {status} {body}")
    status, body = call(server, "POST", f"/v1/lobbies/{lobby['id']}/heartbeat", host_token)
    after["its heartbeat"] = status
    if status != 404:
        fail(f"the old lobby's heartbeat: {status} {body}")
    status, body = call(server, "GET", f"/v1/matchmaker/tickets/{made['ticketId']}", queued_token)
    after["the old ticket"] = status
    if status != 404:
        fail(f"the ticket from before the restart: {status} {body}")
    status, fresh = call(server, "POST", "/v1/lobbies/create", host_token, options("After"))
    after["a new lobby"] = status
    if status != 200:
        fail(f"a lobby after the restart: {status} {fresh}")
    status, _ = call(server, "POST", "/v1/lobbies/joinByCode", visitor_token, {"lobbyCode": fresh["lobbyCode"]})
    after["joined by code"] = status
    events = WebSocket(server, "/v1/lobby-events", visitor_token)
    events.send({"op": "subscribe", "lobbyId": fresh["id"]})
    if (events.receive() or {}).get("event") != "subscribed":
        fail("a subscription after the restart")
    call(server, "DELETE", f"/v1/lobbies/{fresh['id']}", host_token)
    heard = events.receive()
    if not heard or heard.get("lobbyDeleted") is not True:
        fail(f"the member heard {heard} after the restart")
    status, body = call(server, "POST", "/v1/matchmaker/tickets", queued_token, ticket(queued))
    after["a new ticket"] = status
    if status != 200:
        fail(f"a ticket after the restart: {status} {body}")
    print("after: " + ", ".join(f"{k} {v}" for k, v in after.items()) + "; the member heard lobbyDeleted")


if __name__ == "__main__":
    main()
