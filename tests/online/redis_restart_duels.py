#!/usr/bin/env python3
"""Redis restarted under realtime duels: two vestrel-server instances on private engines (their
own PostgreSQL and Redis, started here), duel-load running pairs across them; two seconds in,
Redis stops for two seconds and comes back empty. Duels pass before, fail cleanly while it is
down (no hang: each failed step answers), and pass again after without restarting the servers.
Prints duel-load's timeline.
usage: redis_restart_duels.py SERVER DUEL_LOAD SOURCE_DIR"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from instances import Server, fail, work_folder  # noqa: E402


def main():
    server_bin, load_bin, source = sys.argv[1], sys.argv[2], sys.argv[3]
    services = os.path.join(source, "scripts", "services")
    work = work_folder()
    os.chmod(work, 0o755)  # the cluster may run as another user, who must reach its folder
    engines = os.path.join(work, "engines")
    started = subprocess.run([services, "start", engines], capture_output=True, text=True)
    if started.returncode != 0:
        fail("the engines did not start: " + started.stderr)
    addresses = dict(line.split(" ", 1) for line in started.stdout.strip().splitlines())
    redis_port = addresses["redis"].rsplit(":", 1)[1]
    servers = []
    try:
        common = ["--store", "postgres:" + addresses["postgres"], "--redis", addresses["redis"], "--public-address", "127.0.0.1"]
        servers = [Server(server_bin, work, name, *common) for name in ("A", "B")]
        load = subprocess.Popen([load_bin, "--server", servers[0].url, "--server", servers[1].url, "--pairs", "10",
                                 "--seconds", "12", "--messages", "5", "--timeline"], stdout=subprocess.PIPE,
                                stderr=open(os.path.join(work, "load.err"), "w"), text=True)
        time.sleep(2.5)
        subprocess.run(["redis-cli", "-p", redis_port, "shutdown", "nosave"], capture_output=True)
        time.sleep(2)
        redis_dir = os.path.join(engines, "redis")
        subprocess.run(["redis-server", "--bind", "127.0.0.1", "--port", redis_port, "--dir", redis_dir, "--daemonize", "yes",
                        "--pidfile", os.path.join(redis_dir, "redis.pid"), "--logfile", os.path.join(redis_dir, "redis.log"),
                        "--save", "", "--appendonly", "no"], check=True, capture_output=True)
        out, _ = load.communicate(timeout=90)
        print(out)
        seconds = {int(m.group(1)): (int(m.group(2)), int(m.group(3)))
                   for m in re.finditer(r"second +(\d+): +(\d+) passed, +(\d+) failed", out)}
        # The driver's seconds start after its sign-ins, so the outage's place on its timeline moves
        # with the machine's load: find it from the timeline itself.
        order = sorted(seconds)
        failing = [s for s in order if seconds[s][1] > 0]
        if not failing:
            fail("no duel failed while Redis was down")
        before = [seconds[s] for s in order if s < failing[0]]
        after = [seconds[s] for s in order if s > failing[-1]]
        if sum(p for p, _ in before) == 0:
            fail("duels before the fault")
        # Duels count in the second they end: one that began before Redis came back may still fail
        # a little later on its error path, but the failures make one window around the 2 s outage.
        if failing[-1] - failing[0] > 6:
            fail("duels kept failing after Redis came back")
        # The last second is cut short by the end of the run; every whole second after the outage passes.
        if len(after) < 3 or any(p == 0 for p, _ in after[:-1]):
            errors = [line for line in open(os.path.join(work, "load.err")) if "[" not in line[:3]]
            sys.stderr.write("".join(errors[-30:]))
            fail("duels did not all pass again after Redis came back")
        print("Redis restarted under duels: they failed while it was down and all passed again after")
    finally:
        for s in servers:
            s.stop()
        subprocess.run([services, "stop", engines], capture_output=True)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
