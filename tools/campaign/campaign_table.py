"""The levels of a campaign run (skivra --autopilot-campaign N --report FILE) as a table.

    python3 tools/campaign/campaign_table.py camp.json [more.json ...] [--markdown]

One row per level flown: the level and its try, the outcome, the game seconds it took, the
plane, the money the level started and ended with, the money on the way in and out of the
shop, and what was bought (repeated upgrades are counted: "Plane4 Armor x2"). The run's end,
its last stock and the faults it found follow the table.
"""

import argparse
import collections
import json
import sys


def bought(items):
    counts = collections.Counter(items)
    seen = []
    for item in items:
        if item not in seen:
            seen.append(item)
    return ", ".join(f"{i} x{counts[i]}" if counts[i] > 1 else i for i in seen) or "-"


def rows(report):
    for a in report.get("campaign", []):
        before = a.get("before_shopping", {})
        after = a.get("after_shopping", {})
        yield [a.get("level", "?"), str(a.get("try", 1)), a.get("outcome", "?"),
               f"{a.get('time', 0):.0f}", a.get("plane", "?"),
               f"{before.get('money', '-')} -> {after.get('money', '-')}",
               f"{a.get('money_before', '-')} -> {a.get('money_after', '-')}",
               f"{after.get('repairs', '-')}/{after.get('fuel', '-')}",
               str(after.get("level", "-")), bought(a.get("bought", []))]


HEAD = ["level", "try", "outcome", "s", "plane", "shop money", "level money", "kits/fuel",
        "plv", "bought"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("reports", nargs="+")
    ap.add_argument("--markdown", action="store_true")
    args = ap.parse_args()
    for path in args.reports:
        with open(path) as f:
            report = json.load(f)
        table = [HEAD] + list(rows(report))
        print(f"## {path} (seed {report.get('seed')})")
        if args.markdown:
            print("| " + " | ".join(HEAD) + " |")
            print("|" + "---|" * len(HEAD))
            for r in table[1:]:
                print("| " + " | ".join(r) + " |")
        else:
            widths = [max(len(r[i]) for r in table) for i in range(len(HEAD) - 1)]
            for r in table:
                print("  ".join(c.ljust(w) for c, w in zip(r, widths)) + "  " + r[-1])
        wins = sum(1 for a in report.get("campaign", []) if a.get("outcome") == "victory")
        print(f"\n{wins} wins in {len(report.get('campaign', []))} levels flown; "
              f"end: {report.get('campaign_end', 'not ended')}")
        print(f"final: {json.dumps(report.get('campaign_final'))}")
        faults = report.get("campaign_faults", [])
        print(f"faults ({len(faults)}):")
        for fault in faults:
            print(f"  - {fault}")
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
