"""Reads die-zepo-server's /metrics with Prometheus' own text-format parser
and checks what a server that verified one ride must show.

   metrics_check.py METRICS_FILE"""
import sys

from prometheus_client.parser import text_string_to_metric_families


def main(path):
    with open(path, encoding="utf-8") as metrics:
        families = {family.name: family for family in text_string_to_metric_families(metrics.read())}
    failures = []

    def check(ok, what):
        print(("ok: " if ok else "FAILED: ") + what)
        if not ok:
            failures.append(what)

    def samples(name, suffix=""):
        family = families.get(name)
        return [s for s in family.samples if s.name == name + suffix] if family else []

    requests = {(s.labels["route"], s.labels["status"]): s.value for s in samples("die_zepo_requests", "_total")}
    check(families.get("die_zepo_requests") and families["die_zepo_requests"].type == "counter",
          "requests are a counter")
    check(requests.get(("/api/rides", "202"), 0) >= 1, f"the submission is counted by route and status {requests}")
    check(requests.get(("/api/rides/:id", "200"), 0) >= 1, "the poll that found the verdict is counted")
    check(requests.get(("page", "200"), 0) >= 1, "the page's files are counted as one route")
    verified = samples("die_zepo_rides_verified", "_total")
    check(len(verified) == 1 and verified[0].value == 1, "one ride verified")
    check(families.get("die_zepo_rides_refused") is not None, "refusals have their family")
    for histogram in ("die_zepo_queue_wait_seconds", "die_zepo_replay_seconds"):
        family = families.get(histogram)
        check(family is not None and family.type == "histogram", f"{histogram} is a histogram")
        count = samples(histogram, "_count")
        infinite = [s for s in samples(histogram, "_bucket") if s.labels["le"] == "+Inf"]
        check(len(count) == 1 and count[0].value == 1 and infinite and infinite[0].value == 1,
              f"{histogram} holds the one ride")
    errors = samples("die_zepo_database_errors", "_total")
    check(len(errors) == 1 and errors[0].value == 0, "no database errors")
    waiting = {s.labels["state"]: s.value for s in samples("die_zepo_rides_waiting")}
    check(waiting == {"queued": 0, "verifying": 0}, f"nothing waits ({waiting})")
    busy = samples("die_zepo_verifiers_busy")
    check(len(busy) == 1 and busy[0].value == 0, "no verifier busy")
    print(f"{len(families)} metric families parsed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
