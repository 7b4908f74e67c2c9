#!/usr/bin/env python3
"""Writes the one-shots of a typical minute of play, as the game's rules start them, for
`sb_sound_meter mix`: lines "time clip volume pitch".

The minute: the menu's flight, a start tap, then a level at knife speed 5 (level 5 or so) through
chocolate bars, marmalade slabs, waffles, Kinders and Chupas with walls between them; one wall is
touched; the bar fills, the bag is placed, the knife flies into it and the finish screen fills its
ring and unlocks a detail. Each row marker plays its segment's cut sound at volume 1 (one track per
segment) and the falling patter 0.4 s later at 0.02; each cleanly cut bar raises the pitch by 1 %
a row and ends with a plop at 0.3. The music loop plays under it all at the volume the game gives
it on each screen: 1 on the menu, 0.5 in the run, 0.4 under the finish screen. Standard library
only; seeded, so the file is the same each run.
"""
import random
import sys

SOUNDS = "generated/sounds/"
SPEED = 5.0  # units per second
MUSIC_MENU, MUSIC_RUN, MUSIC_SCREEN = 1.0, 0.5, 0.4  # MusicScript's volumes in the scene
# kind: (sound base, variants, rows drawn from [lo, hi), row spacing in units)
KINDS = {
    "choco": ("cut_choco", 4, (4, 9), 1.0),
    "marm": ("cut_marm", 3, (5, 10), 1.0),
    "waffle": ("cut_waffle", 3, (4, 8), 1.0),
    "kinder": ("cut_kinder", 3, (4, 8), 1.6),
    "chupa": ("cut_chupa", 3, (2, 7), 1.6),
}
ORDER = ["choco", "choco", "marm", "choco", "waffle", "choco", "kinder", "choco", "chupa", "choco", "waffle", "choco"]


def main():
    rng = random.Random(5)
    events = []

    def play(t, clip, volume=1.0, pitch=1.0, loop=""):
        events.append((t, SOUNDS + clip + ".wav", volume, pitch, loop))

    def music(start, end, volume):  # the loop over one screen, at that screen's volume
        play(start, "music_loop", volume, 1.0, f"loop {end:.3f}")

    play(0.0, "whoosh")  # the menu's knife takes off
    t = 2.5
    play(t, "click")  # the start tap
    music(0.0, t, MUSIC_MENU)
    run_start = t
    t += 0.8
    walls_touched = 0
    for n, kind in enumerate(ORDER * 3):
        if t > 50.0:
            break
        base, variants, (lo, hi), spacing = KINDS[kind]
        track = rng.randrange(variants) + 1
        rows = rng.randrange(lo, hi)
        clean = kind == "choco" and rng.random() < 0.6
        for row in range(rows):
            pitch = 1.0 + 0.01 * row if clean else 1.0
            play(t, f"{base}_{track}", 1.0, pitch)
            play(t + 0.4, "falling", 0.02)
            t += spacing / SPEED
        if clean:
            play(t + 0.15, f"plop_{rng.randrange(3) + 1}", 0.3)
        t += rng.uniform(1.5, 3.0) / SPEED  # the gap to the next segment
        if rng.random() < 0.35:  # a wall, which the player clears by lifting the blade ...
            if walls_touched == 0 and n > 6:  # ... except once, which throws sparks
                play(t, rng.choice(["wall_brick", "wall_rock", "wall_wood"]))
                walls_touched += 1
            t += 3.0 / SPEED
    play(t, "finish_ready")  # the bar is full: the bag is placed
    t += 3.0
    play(t, "whoosh")  # the knife flies into the bag
    play(t + 0.45, "bag_thud")
    t += 1.5
    music(run_start, t, MUSIC_RUN)
    music(t, t + 3.0 + 0.9, MUSIC_SCREEN)  # until the menu is back, 0.9 s after the claim
    music(t + 3.9, 0.0, MUSIC_MENU)
    play(t, "progress_fill")  # the finish screen's ring
    play(t + 1.0, "unlock_chime")
    play(t + 3.0, "click")  # claim
    t += 4.0
    play(t, "whoosh")  # the next menu flight
    for e in sorted(events):
        print(f"{e[0]:.3f} {e[1]} {e[2]:g} {e[3]:g} {e[4]}".rstrip())
    print(f"# {len(events)} one-shots, {t:.1f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
