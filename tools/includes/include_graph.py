#!/usr/bin/env python3
"""Prints which room (folder) of game/ and engine/ includes which, and flags the includes that break the house.

A module's rooms stand on floors, listed top to bottom in FLOORS below: a room may include rooms on its own floor
and on lower floors, never a higher one. The tool flags
  - an include that runs upward (a lower room reaching a higher one), unless the included header is one of the
    cross-scene statics in STATICS, which every scene may set;
  - a circle: rooms that include each other, directly or round a loop;
  - a file in no room (a new folder gets its floor here, in FLOORS).

  tools/includes/include_graph.py            the graph, then what is flagged
  tools/includes/include_graph.py --check    only what is flagged; exit status 1 if anything is
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Each floor is a list of rooms; a room is a path prefix from the repository root (a folder, or the start of
# a file name for files that are a room of their own). The longest matching prefix names a file's room.
FLOORS = {
    "engine": [
        ["engine/EngineSetup."],
        ["engine/physics", "engine/render", "engine/audio", "engine/ui"],
        ["engine/services"],
        ["engine/input", "engine/storage", "engine/text"],
        ["engine/core"],
        ["engine/math", "engine/memory"],
    ],
    "game": [
        ["game/Game."],
        ["game/scenes"],
        ["game/scenes/menus", "game/scenes/play", "game/scenes/editor", "game/scenes/online"],
        ["game/scenes/presentation", "game/scenes/widgets", "game/templates", "game/ads", "game/state"],
        [
            "game/Scripts/PlayScene", "game/Scripts/PlayScene/Weapons", "game/Scripts/PlayScene/Camera",
            "game/Scripts/PlayScene/Replay", "game/Scripts/LevelEditor", "game/Scripts/LevelEditor/EditorMenu",
            "game/Scripts/Online", "game/Scripts/Online/Community", "game/Scripts/Online/OnlineMainMenu",
            "game/Scripts/Online/RegisterAndUpload", "game/Scripts/LevelMenu", "game/Scripts/MainMenu",
            "game/Scripts/SettingsMenu", "game/Scripts/Others", "game/Scripts/PlayScene/Goals",
        ],
        ["game/Scripts"],
        ["game/level"],
        ["game/ResourceNames.h", "game/scenes/SceneNames.h"],
    ],
}

# The headers that hold the cross-scene statics (which level to open, from where, which weapon): the one
# thing a lower room may reach up for.
STATICS = {
    "game/Scripts/SceneLoader.h",
    "game/Scripts/PlayScene/LevelLoader.h",
    "game/Scripts/LevelEditor/TryMap.h",
    "game/Scripts/PlayScene/Weapons/Weapon.h",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".inl")


def room_table(module):
    """Maps each room of a module to its floor number (0 = top)."""
    return {room: floor for floor, rooms in enumerate(FLOORS[module]) for room in rooms}


def room_of(path, rooms):
    best = None
    for room in rooms:
        if path == room or path.startswith(room if room.endswith((".", ".h")) else room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best


def scan(module):
    """Returns (edges, strays): edges[(from_room, to_room)] lists "file -> include"; strays lists files in no room."""
    rooms = room_table(module)
    edges = defaultdict(list)
    strays = []
    for folder, _, files in os.walk(os.path.join(ROOT, module)):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.relpath(os.path.join(folder, name), ROOT)
            source = room_of(path, rooms)
            if source is None:
                strays.append(path)
                continue
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match or not match.group(1).startswith(module + "/"):
                        continue
                    target = room_of(match.group(1), rooms)
                    if target is None:
                        strays.append(match.group(1))
                    elif target != source:
                        edges[(source, target)].append(f"{path} -> {match.group(1)}")
    return edges, sorted(set(strays))


def without_statics(edges):
    """The edges with the includes of the statics' headers left out: setting a static ties no rooms together."""
    kept = {}
    for pair, lines in edges.items():
        rest = [line for line in lines if line.split(" -> ")[1] not in STATICS]
        if rest:
            kept[pair] = rest
    return kept


def circles(edges):
    """The rooms that reach each other round a loop (strongly connected groups of more than one room)."""
    graph = defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(room):
        index[room] = low[room] = len(index)
        stack.append(room)
        on_stack.add(room)
        for other in sorted(graph[room]):
            if other not in index:
                visit(other)
                low[room] = min(low[room], low[other])
            elif other in on_stack:
                low[room] = min(low[room], index[other])
        if low[room] == index[room]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == room:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for room in sorted(graph):
        if room not in index:
            visit(room)
    return groups


def main():
    check_only = "--check" in sys.argv[1:]
    flagged = 0
    for module in FLOORS:
        rooms = room_table(module)
        edges, strays = scan(module)
        binding = without_statics(edges)
        upward = {pair: lines for pair, lines in binding.items() if rooms[pair[1]] < rooms[pair[0]]}
        loops = circles(binding)
        used_floors = len({rooms[room] for pair in edges for room in pair})
        if not check_only:
            print(f"== {module}/: {len(rooms)} rooms on {len(FLOORS[module])} floors ({used_floors} in use)")
            for (source, target), lines in sorted(edges.items()):
                arrow = "UP" if (source, target) in upward else ("up, statics" if rooms[target] < rooms[source] else "")
                print(f"  {source} -> {target}  ({len(lines)}){'  ' + arrow if arrow else ''}")
        for (source, target), lines in sorted(upward.items()):
            print(f"{module}: upward include {source} -> {target}:")
            for line in lines:
                print(f"    {line}")
        for group in loops:
            print(f"{module}: circle between {', '.join(group)}")
            for source in group:
                for target in group:
                    for line in binding.get((source, target), []):
                        print(f"    {line}")
        for path in strays:
            print(f"{module}: {path} is in no room: give its folder a floor in tools/includes/include_graph.py")
        flagged += len(upward) + len(loops) + len(strays)
        if not check_only:
            print(f"  {len(upward)} upward, {len(loops)} circles, {len(strays)} files in no room")
    return 1 if check_only and flagged else 0


if __name__ == "__main__":
    sys.exit(main())
