"""Watches the main threads of the program's processes for stretches without a return to the
event loop, and counts only time that a loaded machine cannot explain.

A main thread asleep in poll() (or a relative) is waiting for events: idle, whatever the clock
says. Away from it, a stretch is charged with the CPU time the process got (so a thread waiting
for the CPU on a busy machine is not charged), or with the whole wall time when the main thread
sleeps elsewhere (a lock, a pipe) while no thread of the process gets any CPU at all: a deadlock.
"""
import os
import threading
import time

# poll, select, pselect6, ppoll, epoll_wait, epoll_pwait, epoll_pwait2 on x86-64 and arm64.
IDLE_SYSCALLS = {
    "x86_64": {7, 23, 232, 270, 271, 281, 441},
    "aarch64": {22, 72, 73, 441},
}[os.uname().machine]
TICK = os.sysconf("SC_CLK_TCK")
SAMPLE = 0.05


def _cpu_and_state(stat_path):
    with open(stat_path) as stat:
        # The command name may hold spaces; the fields after its closing bracket do not.
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK, fields[0]


class Sample:
    def __init__(self, pid):
        task = "/proc/%d/task/%d/" % (pid, pid)
        with open(task + "syscall") as call:
            first = call.read().split(" ", 1)[0].strip()
        self.idle = first.lstrip("-").isdigit() and int(first) in IDLE_SYSCALLS
        self.main_cpu, self.state = _cpu_and_state(task + "stat")
        self.process_cpu, _ = _cpu_and_state("/proc/%d/stat" % pid)
        self.time = time.monotonic()


class BusyWatch:
    """Samples the watched pids on a thread of its own. `longest()` gives the worst stretch seen
    as (seconds, pid, when it ended); `idle(pid)` whether the pid's main thread was last seen
    idle; `blind` whether the system would not let it look (a kernel that hides other
    processes' calls)."""

    def __init__(self):
        self._lock = threading.Lock()
        self._watched = {}  # pid -> [last sample, charged seconds]
        self._worst = (0.0, None, None)
        self.blind = False
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def watch(self, pid):
        with self._lock:
            self._watched[pid] = [None, 0.0]

    def forget(self, pid):
        with self._lock:
            self._watched.pop(pid, None)

    def longest(self):
        with self._lock:
            return self._worst

    def idle(self, pid):
        with self._lock:
            last = self._watched.get(pid, [None])[0]
        return last is None or last.idle

    def stop(self):
        self._stop.set()
        self._thread.join()

    def _run(self):
        while not self._stop.wait(SAMPLE):
            with self._lock:
                for pid, record in list(self._watched.items()):
                    try:
                        sample = Sample(pid)
                    except PermissionError:
                        self.blind = True
                        continue
                    except (OSError, ValueError, IndexError):
                        continue  # the process is ending; its end is judged elsewhere
                    record[1] = self._charged(record, sample)
                    record[0] = sample
                    if record[1] > self._worst[0]:
                        self._worst = (record[1], pid, sample.time)

    @staticmethod
    def _charged(record, sample):
        previous, charged = record
        if sample.idle or previous is None:
            return 0.0
        wall = sample.time - previous.time
        main = sample.main_cpu - previous.main_cpu
        others = sample.process_cpu - previous.process_cpu - main
        if sample.state == "R":
            return charged + main  # running, or waiting for a CPU
        if main <= 0 and others <= 0 and sample.state == "S":
            return charged + wall  # asleep away from the event loop, and nothing moves
        return charged + min(wall, main + others)  # waiting for threads that work
