#!/usr/bin/env python3
"""Two vestrel-server instances on one PostgreSQL and one Redis (the private engines of the test
run): a lobby made through A is joined through B and A hears B leave; the lobby codes of both are
unique together; two ranked tickets, one on each, are paired once into one match lobby; a relay
allocation names the instance that made it, which serves it, also to a joiner who asked the other
one; a private duel by code between a host on A and a guest on B runs over the relay with the game's
own client code, and so does a ranked duel of a player queued on A with one queued on B.
usage: two_instances.py SERVER CLIENT (VESTREL_TEST_SERVICES names the engines' addresses)"""
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from instances import Server, WebSocket, call, fail, guest, work_folder  # noqa: E402


def engines():
    addresses = {}
    with open(os.environ["VESTREL_TEST_SERVICES"]) as f:
        for line in f:
            kind, _, value = line.strip().partition(" ")
            addresses[kind] = value
    return addresses["postgres"], addresses["redis"]


def lobby_options(name, private=True):
    return {"name": name, "maxPlayers": 2, "isPrivate": private, "data": {"j": {"value": "RELAY", "visibility": "member"}}}


def main():
    server_bin, client_bin = sys.argv[1], sys.argv[2]
    postgres, redis = engines()
    work = work_folder()
    common = ["--store", "postgres:" + postgres, "--redis", redis, "--public-address", "127.0.0.1"]
    a = Server(server_bin, work, "A", *common)
    b = Server(server_bin, work, "B", *common)
    try:
        run(a, b, client_bin, work)
    except SystemExit:
        for s in (a, b):
            s.stop()
            sys.stderr.write(f"--- {s.name}'s log\n" + open(s.log_path).read()[-3000:])
        raise
    a.stop()
    b.stop()
    shutil.rmtree(work, ignore_errors=True)


def run(a, b, client_bin, work):
    host, host_token = guest(a)
    visitor, visitor_token = guest(b)

    # A lobby made on A, joined on B; A hears B leave, B hears A delete it.
    status, lobby = call(a, "POST", "/v1/lobbies/create", host_token, lobby_options("Across"))
    if status != 200:
        fail(f"create on A: {status} {lobby}")
    status, joined = call(b, "POST", "/v1/lobbies/joinByCode", visitor_token, {"lobbyCode": lobby["lobbyCode"]})
    if status != 200 or [p["id"] for p in joined["players"]] != [host, visitor]:
        fail(f"join on B: {status} {joined}")
    events_a = WebSocket(a, "/v1/lobby-events", host_token)
    events_a.send({"op": "subscribe", "lobbyId": lobby["id"]})
    if (events_a.receive() or {}).get("event") != "subscribed":
        fail("A's subscription")
    status, _ = call(b, "DELETE", f"/v1/lobbies/{lobby['id']}/players/{visitor}", visitor_token)
    if status != 204:
        fail(f"leaving through B: {status}")
    heard = events_a.receive()
    if not heard or heard.get("playerLeft") != [1] or heard.get("lobbyDeleted") is not False:
        fail(f"A heard {heard} when B's player left")
    print(f"lobby {lobby['lobbyCode']}: made on A, joined on B, A heard the guest leave through B")

    call(b, "POST", "/v1/lobbies/joinByCode", visitor_token, {"lobbyCode": lobby["lobbyCode"]})
    events_b = WebSocket(b, "/v1/lobby-events", visitor_token)
    events_b.send({"op": "subscribe", "lobbyId": lobby["id"]})
    if (events_b.receive() or {}).get("event") != "subscribed":
        fail("B's subscription")
    status, _ = call(a, "DELETE", f"/v1/lobbies/{lobby['id']}", host_token)
    heard = events_b.receive()
    if status != 204 or not heard or heard.get("lobbyDeleted") is not True:
        fail(f"B heard {heard} when A deleted the lobby ({status})")
    events_a.close()
    events_b.close()
    print("lobby deleted through A: the member on B heard it")

    # Codes of both instances' lobbies are unique together.
    codes = set()
    for i in range(40):
        server = a if i % 2 == 0 else b
        _, token = guest(server)
        status, made = call(server, "POST", "/v1/lobbies/create", token, lobby_options(f"Many{i}", private=False))
        if status != 200:
            fail(f"lobby {i}: {status} {made}")
        codes.add(made["lobbyCode"])
    if len(codes) != 40:
        fail(f"{40 - len(codes)} lobby codes were given twice")
    print("40 lobbies on two instances: 40 codes")

    # Two ranked tickets, one on each instance: paired once, and the match lobby takes both.
    players = [(a,) + guest(a), (b,) + guest(b), (a,) + guest(a)]
    tickets = []
    for i, (server, player, token) in enumerate(players):
        points = 1000 if i < 2 else 5000  # the third is out of reach of both
        body = {"queueName": "RANKED", "attributes": {}, "players": [{"id": player, "customData": {"RankedPoints": points}}]}
        status, made = call(server, "POST", "/v1/matchmaker/tickets", token, body)
        if status != 200:
            fail(f"ticket {i}: {status} {made}")
        tickets.append(made["ticketId"])
    answers = [None] * 3
    deadline = time.time() + 10
    while time.time() < deadline:
        for i, (server, player, token) in enumerate(players):
            _, answers[i] = call(server, "GET", f"/v1/matchmaker/tickets/{tickets[i]}", token)
        if all(x and x["value"]["status"] == 4 for x in answers[:2]):
            break
        time.sleep(0.3)
    first, second, third = (x["value"] for x in answers)
    if first["status"] != 4 or second["status"] != 4 or first["matchId"] != second["matchId"]:
        fail(f"the tickets on A and B: {first} {second}")
    if third["status"] != 3:
        fail(f"the out-of-reach ticket: {third}")
    match = first["matchId"]
    status, hosted = call(b, "POST", "/v1/lobbies/createOrJoin", players[1][2], dict(lobby_options("Ranked"), lobbyId=match))
    status2, joined = call(a, "POST", "/v1/lobbies/createOrJoin", players[0][2], dict(lobby_options("Ranked"), lobbyId=match))
    status3, stranger = call(a, "POST", "/v1/lobbies/createOrJoin", players[2][2], dict(lobby_options("Ranked"), lobbyId=match))
    if status != 200 or status2 != 200 or len(joined["players"]) != 2 or joined["hostId"] != players[1][1]:
        fail(f"the match lobby: {status} {hosted} / {status2} {joined}")
    if status3 != 403:
        fail(f"a stranger got into the match lobby: {status3} {stranger}")
    print(f"ranked: tickets on A and B paired once into match {match[:8]}…, the lobby took both and refused a third")

    # A match whose ticket is withdrawn through A before either player read it falls through for
    # the player on B: that ticket fails, and the match id admits nobody.
    for attempt in range(3):
        pair = [(a,) + guest(a), (b,) + guest(b)]
        made = []
        for server, player, token in pair:
            body = {"queueName": "RANKED", "attributes": {}, "players": [{"id": player, "customData": {"RankedPoints": 1100}}]}
            made.append(call(server, "POST", "/v1/matchmaker/tickets", token, body)[1]["ticketId"])
        time.sleep(1.5)  # paired meanwhile: the instances sweep about four times a second
        call(a, "DELETE", f"/v1/matchmaker/tickets/{made[0]}", pair[0][2])
        _, left = call(b, "GET", f"/v1/matchmaker/tickets/{made[1]}", pair[1][2])
        if left["value"]["status"] != 3:
            break
        call(b, "DELETE", f"/v1/matchmaker/tickets/{made[1]}", pair[1][2])  # not paired yet: again
    if left["value"]["status"] != 2 or "left the queue" not in left["value"]["message"]:
        fail(f"the ticket whose partner left unaware: {left}")
    print("ranked: a match withdrawn on A before either read it failed the ticket on B")

    # A relay allocation names the instance that made it; a joiner who asks the other instance
    # is seated by the one that holds it.
    status, allocation = call(a, "POST", "/v1/relay/allocations", host_token, {"maxConnections": 2})
    if status != 200 or allocation["relayUrl"] != f"ws://127.0.0.1:{a.port}/v1/relay-connect":
        fail(f"A's allocation: {status} {allocation}")
    # The host's next call may reach B through the load balancer: B asks A for the join code.
    status, code = call(b, "POST", f"/v1/relay/allocations/{allocation['allocationId']}/joinCode", host_token)
    if status != 200 or len(code.get("joinCode", "")) != 8:
        fail(f"A's allocation's join code through B: {status} {code}")
    status, other = call(b, "POST", f"/v1/relay/allocations/{allocation['allocationId']}/joinCode", visitor_token)
    if status != 403:
        fail(f"another player asked B for A's allocation's join code: {status} {other}")
    status, seat = call(b, "POST", "/v1/relay/join", visitor_token, {"joinCode": code["joinCode"]})
    if status != 200 or seat["relayUrl"] != allocation["relayUrl"] or seat["allocationId"] != allocation["allocationId"]:
        fail(f"joining A's allocation through B: {status} {seat}")
    status, again = call(b, "POST", "/v1/relay/join", host_token, {"joinCode": code["joinCode"]})
    if status != 409:
        fail(f"a second joiner through B: {status} {again}")
    status, _ = call(b, "POST", "/v1/relay/join", visitor_token, {"joinCode": "ZZZZZZZZ"})
    if status != 404:
        fail(f"an unknown relay code: {status}")
    print("relay: A's allocation names A; its join code asked of B and its joiner through B answered by A; "
          "another player, a second joiner and an unknown code refused")

    # Many joins asked of the other instance at once, both ways: the holders answer them on their
    # Redis channel, never waiting on each other.
    pairs = []
    for i in range(32):
        holder, asker = (a, b) if i % 2 == 0 else (b, a)
        _, host_token = guest(holder)
        _, guest_token = guest(asker)
        _, made = call(holder, "POST", "/v1/relay/allocations", host_token, {"maxConnections": 2})
        _, code = call(holder, "POST", f"/v1/relay/allocations/{made['allocationId']}/joinCode", host_token)
        pairs.append((asker, guest_token, code["joinCode"]))
    answers = [None] * len(pairs)

    def join(i):
        asker, token, join_code = pairs[i]
        answers[i] = call(asker, "POST", "/v1/relay/join", token, {"joinCode": join_code})

    threads = [threading.Thread(target=join, args=(i,)) for i in range(len(pairs))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if any(status != 200 for status, _ in answers):
        fail(f"joins asked of the other instance both ways at once: {[x for x in answers if x[0] != 200]}")
    print(f"relay: {len(pairs)} joins asked of the other instance both ways at once, all seated")

    # The game's own clients: a private duel by code, host on A, guest on B, over A's relay.
    profile = lambda name: os.path.join(work, name)  # noqa: E731
    host_out = open(os.path.join(work, "host.out"), "w+")
    hosting = subprocess.Popen([client_bin, "--server", a.url, "--profile", profile("X"), "lobby-host"], stdout=host_out,
                               stderr=open(os.path.join(work, "host.log"), "w"), text=True)
    code = None
    deadline = time.time() + 30
    while time.time() < deadline and code is None:
        host_out.seek(0)
        for line in host_out.read().splitlines():
            if line.startswith("code "):
                code = line.split()[1]
        time.sleep(0.05)
    if code is None:
        hosting.kill()
        fail("the host on A printed no code: " + open(os.path.join(work, "host.log")).read()[-2000:])
    joining = subprocess.run([client_bin, "--server", b.url, "--profile", profile("Y"), "lobby-join", code, "--messages", "5"],
                             capture_output=True, text=True, timeout=60)
    heard = [line for line in joining.stdout.splitlines() if line.startswith("heard ")]
    if joining.returncode != 0 or heard != [f"heard echo:message {i}" for i in range(5)]:
        hosting.kill()
        fail(f"the guest on B: {joining.returncode} {joining.stdout} {joining.stderr[-2000:]}")
    hosting.wait(30)
    host_out.seek(0)
    if "peer left" not in host_out.read() and hosting.returncode != 0:
        fail("the host on A did not end cleanly")
    print(f"duel by code {code}: host on A, guest on B, 5 messages each way over A's relay")

    # The game's own clients in the ranked queue, one on each instance: one match, one hosting its
    # lobby and the other joining it, a whole duel over the host's relay on one state hash.
    ranked_out = os.path.join(work, "ranked-a.out")
    queued_a = subprocess.Popen([client_bin, "--server", a.url, "--profile", profile("RA"), "ranked", "--seed", "31"],
                                stdout=open(ranked_out, "w"), stderr=open(os.path.join(work, "ranked-a.log"), "w"))
    queued_b = subprocess.run([client_bin, "--server", b.url, "--profile", profile("RB"), "ranked", "--seed", "32"],
                              capture_output=True, text=True, timeout=240)
    queued_a.wait(60)
    fields = [dict(line.split(" ", 1) for line in out.splitlines() if " " in line)
              for out in (open(ranked_out).read(), queued_b.stdout)]
    matched = [f.get("matched", "").split() for f in fields]
    if (queued_a.returncode != 0 or queued_b.returncode != 0 or len(matched[0]) != 2 or len(matched[1]) != 2
            or matched[0][0] != matched[1][0] or sorted([matched[0][1], matched[1][1]]) != ["client", "host"]
            or not fields[0].get("hash") or fields[0].get("hash") != fields[1].get("hash")
            or sorted([fields[0].get("result"), fields[1].get("result")]) != ["defeat", "victory"]):
        fail(f"the ranked duel across A and B: {queued_a.returncode} {fields[0]} / {queued_b.returncode} {fields[1]} "
             + open(os.path.join(work, "ranked-a.log")).read()[-1500:] + queued_b.stderr[-1500:])
    print(f"ranked duel across instances: match {matched[0][0][:8]}…, A {matched[0][1]} {fields[0]['result']}, "
          f"B {matched[1][1]} {fields[1]['result']}, one hash")

    # A killed: what it made in Redis is B's to serve; its relay allocations went with it.
    _, host_token = guest(a)
    _, made = call(a, "POST", "/v1/relay/allocations", host_token, {"maxConnections": 2})
    _, code = call(a, "POST", f"/v1/relay/allocations/{made['allocationId']}/joinCode", host_token)
    _, kept = call(a, "POST", "/v1/lobbies/create", host_token, lobby_options("Survivor"))
    a.process.kill()
    a.process.wait()
    status, refused = call(b, "POST", "/v1/relay/join", visitor_token, {"joinCode": code["joinCode"]})
    if status != 503 or refused.get("error") != "ALLOCATION_ELSEWHERE" or str(a.port) not in refused.get("relayUrl", ""):
        fail(f"joining a killed instance's allocation: {status} {refused}")
    status, _ = call(b, "POST", f"/v1/lobbies/{kept['id']}/heartbeat", host_token)
    status2, joined = call(b, "POST", "/v1/lobbies/joinByCode", visitor_token, {"lobbyCode": kept["lobbyCode"]})
    if status != 204 or status2 != 200 or len(joined["players"]) != 2:
        fail(f"the killed instance's lobby through B: heartbeat {status}, join {status2} {joined}")
    queued = [guest(b), guest(b)]
    made = [call(b, "POST", "/v1/matchmaker/tickets", token,
                 {"queueName": "RANKED", "attributes": {}, "players": [{"id": player, "customData": {"RankedPoints": 1200}}]})[1]
            for player, token in queued]
    deadline = time.time() + 10
    while time.time() < deadline:
        found = [call(b, "GET", f"/v1/matchmaker/tickets/{m['ticketId']}", token)[1]["value"]["status"]
                 for m, (_, token) in zip(made, queued)]
        if found == [4, 4]:
            break
        time.sleep(0.3)
    else:
        fail("B did not pair tickets after A was killed")
    print("A killed: a join of its allocation through B is refused with 503 naming A; its lobby lives on through B; "
          "B pairs the ranked queue alone")


if __name__ == "__main__":
    main()
