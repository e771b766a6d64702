#!/usr/bin/env python3
"""What one deck costs a cluster task, in one run: CPU (user + system, which
other load on the machine barely moves) and wall time.

  1. one small deck to txt, one process tree per deck: calvenne (supervisor
     and worker) against catppt (Debian's catdoc), best and median of ROUNDS;
     the same through calvenne-run with a resident `calvenne serve` (started
     here, on a socket of its own); and where calvenne's cost goes
     (`--version`: the program's start alone);
  2. DECKS copies of that deck (default 10,000) to txt: as one --files-from
     list run, as one folder run, and catppt once per file.

  bench/cluster/per_deck_cost.py BUILD_DIR [DECK] [DECKS] [ROUNDS]

The goals it checks: one deck to txt, through calvenne-run and a resident
server, within twice catppt's wall time (medians), and a list run at the same CPU per deck as a folder run. The
machine's load average is printed with the figures: on a busy machine the
wall times stretch far more than the CPU times.
"""
import os
import resource
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
here = os.path.dirname(os.path.abspath(__file__))
deck = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "../../tests/fixtures/text-order.ppt")
decks = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 30
calvenne = os.path.abspath(os.path.join(build, "calvenne"))
client = os.path.abspath(os.path.join(build, "calvenne-run"))
if not shutil.which("catppt"):
    sys.exit("catppt is not installed (Debian package catdoc)")


def server_cpu(pid):
    """CPU seconds of a server and of the runs it has reaped."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return sum(int(field) for field in fields[11:15]) / os.sysconf("SC_CLK_TCK")


def measured(command, server=None, **kwargs):
    """CPU seconds of the command's processes (and, for a served run, what
    the server spent on it: the run is the server's child, not the
    command's), and its wall seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    served_before = server_cpu(server) if server else 0
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    if server:
        cpu += server_cpu(server) - served_before
    return cpu, wall


def start_server(path):
    """A `calvenne serve` on `path`, once it answers."""
    server = subprocess.Popen([calvenne, "serve", "--socket", path], stderr=subprocess.DEVNULL)
    for _ in range(500):
        with socket.socket(socket.AF_UNIX) as probe:
            if probe.connect_ex(path) == 0:
                return server
        time.sleep(0.01)
    server.kill()
    sys.exit("calvenne serve did not start")


def load():
    return "load average " + " ".join(f"{x:.1f}" for x in os.getloadavg())




with tempfile.TemporaryDirectory() as work:
    one = os.path.join(work, "deck.ppt")
    shutil.copy(deck, one)
    print(f"{load()} at the start")
    print(f"one deck ({os.path.basename(deck)}) to txt, {rounds} rounds, interleaved:")
    # The server is started from here, so its environment is this script's
    # and its runs are served (a client whose environment differs runs
    # calvenne itself).
    socket_path = os.path.join(work, "calvenne.socket")
    server = start_server(socket_path)
    served = dict(env=dict(os.environ, CALVENNE_SOCKET=socket_path), server=server.pid)
    # Interleaved, so that a change of the machine's load falls on all alike.
    commands = [
        ("catppt", ["catppt", one], {}),
        ("calvenne convert --to txt", [calvenne, "convert", one, "--to", "txt", "-q"], {}),
        ("calvenne-run with a resident server",
         [client, "convert", one, "--to", "txt", "-q"], served),
        ("calvenne --version (start only)", [calvenne, "--version"], {}),
        ("calvenne-run --version, served", [client, "--version"], served),
        ("/bin/true (a process)", ["/bin/true"], {}),
    ]
    samples = {name: [] for name, _, _ in commands}
    try:
        for _ in range(rounds):
            for name, command, options in commands:
                samples[name].append(measured(command, **options))
    finally:
        os.kill(server.pid, signal.SIGTERM)
        server.wait()
    medians = {}
    for name, _, _ in commands:
        cpu = [c * 1000 for c, _ in samples[name]]
        wall = [w * 1000 for _, w in samples[name]]
        medians[name] = statistics.median(cpu), statistics.median(wall)
        # The mean as well: a server's CPU is read in clock ticks (10 ms), so
        # a served run's single figures are coarse, while their sum is exact.
        print(f"  {name:36s} CPU best {min(cpu):5.1f} median {medians[name][0]:5.1f}"
              f" mean {statistics.mean(cpu):5.1f} ms   wall best {min(wall):5.1f}"
              f" median {medians[name][1]:5.1f} ms")
    ratio = medians["calvenne convert --to txt"][1] / medians["catppt"][1]
    print(f"  calvenne / catppt, median wall: {ratio:.2f}")
    ratio = medians["calvenne-run with a resident server"][1] / medians["catppt"][1]
    print(f"  calvenne-run with a resident server / catppt, median wall: {ratio:.2f}"
          " (goal: 2 or less)")

    folder = os.path.join(work, "decks")
    os.mkdir(folder)
    names = []
    for i in range(decks):
        name = os.path.join(folder, f"d{i:05d}.ppt")
        shutil.copy(deck, name)
        names.append(name)
    listed = os.path.join(work, "decks.list")
    with open(listed, "w") as out:
        out.write("\n".join(names) + "\n")
    print(f"{decks} decks to txt, per deck:")
    per_deck = {}
    for name, command in [
        ("calvenne --files-from LIST", [calvenne, "convert", "--files-from", listed, "-t", "txt",
                                        "-q", "-o", os.path.join(work, "out-list")]),
        ("calvenne FOLDER", [calvenne, "convert", folder, "-t", "txt", "-q", "-o",
                             os.path.join(work, "out-folder")]),
        ("catppt, once per file", ["sh", "-c", 'for f in "$0"/*.ppt; do catppt "$f"; done',
                                   folder]),
    ]:
        cpu, wall = measured(command)
        per_deck[name] = cpu / decks * 1000
        print(f"  {name:32s} CPU {cpu / decks * 1000:6.2f} ms   wall {wall / decks * 1000:6.2f} ms"
              f"   ({wall:.1f} s in all)")
    ratio = per_deck["calvenne --files-from LIST"] / per_deck["calvenne FOLDER"]
    print(f"  list / folder, CPU per deck: {ratio:.2f} (goal: 1)")
    print(f"{load()} at the end")
