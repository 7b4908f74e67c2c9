#!/usr/bin/env python3
"""Writes the physics workload as a scene file.

A row of thin static triggers (0.1 x 1 x 1, one unit apart along x), the kinematic knife blade
(0.2 x 0.3 x 0.2) climbing through them at 5 units/s, a static floor (100 x 1 x 100, top at
y = -20) and never-sleeping dynamic 0.5 boxes that fall onto it and onto each other. Sizes are
full extents. With --heap the boxes start as one settled block on the floor instead.

  make_workload.py [--triggers 300] [--bodies 200] [--heap] [--count] -o scene.json

--count gives every trigger a CutterScript, which destroys it when the "Player" blade enters:
the object count at exit (--stats) then shows how many triggers were entered.
"""
import argparse
import json


def box_collider(size, trigger=False):
    collider = {"type": "BoxCollider", "size": size}
    if trigger:
        collider["isTrigger"] = True
    return collider


def trigger_row(count, cutters):
    for i in range(count):
        components = [box_collider([0.1, 1, 1], trigger=True)]
        if cutters:
            components.append({"type": "CutterScript"})
        yield {"name": f"Trigger{i}", "position": [float(i), 0, 0], "components": components}


def knife(speed):
    # KnifeMovementScript climbs along its object's up axis: turning the root -90 degrees about z
    # makes that +x; the blade child turns back so its box stays axis-aligned.
    blade = {
        "name": "Blade",
        "tag": "Player",
        "rotation": [0, 0, 90],
        "components": [
            box_collider([0.2, 0.3, 0.2]),
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        ],
    }
    return {
        "name": "Knife",
        "rotation": [0, 0, -90],
        "components": [{"type": "KnifeMovementScript", "speed": speed}],
        "children": [blade],
    }


def falling_position(i):
    # Ten columns 0.6 apart, rows 0.6 apart upwards, every other row pushed back 0.3.
    row, column = divmod(i, 10)
    return [column * 0.6, -15.0 + row * 0.6, 5.0 + (row % 2) * 0.3]


def heap_position(i):
    # Layers of 5 x 5 touching boxes (0.5 apart), the first one resting on the floor at y = -20.
    layer, k = divmod(i, 25)
    row, column = divmod(k, 5)
    return [column * 0.5, -19.75 + layer * 0.5, 5 + row * 0.5]


def bodies(count, heap):
    place = heap_position if heap else falling_position
    for i in range(count):
        yield {
            "name": f"Box{i}",
            "position": place(i),
            "components": [box_collider([0.5, 0.5, 0.5]), {"type": "Rigidbody"}],
        }


def workload(triggers, body_count, heap, cutters):
    objects = list(trigger_row(triggers, cutters))
    objects.append(knife(5.0))
    objects.append({"name": "Floor", "position": [0, -20.5, 0], "components": [box_collider([100, 1, 100])]})
    objects.extend(bodies(body_count, heap))
    return {"physics": {"gravity": [0, -9.8, 0]}, "objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--triggers", type=int, default=300)
    parser.add_argument("--bodies", type=int, default=200)
    parser.add_argument("--heap", action="store_true")
    parser.add_argument("--count", action="store_true")
    parser.add_argument("-o", "--out", required=True)
    args = parser.parse_args()
    scene = workload(args.triggers, args.bodies, args.heap, args.count)
    with open(args.out, "w") as f:
        json.dump(scene, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
